#include "platform/testsupport/ForkServer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kvdtest {

namespace {

// A server that has had nothing to do this long ends; the next client starts another.
// KVD_FORK_SERVER_IDLE_SECONDS sets another time (the fork server's own tests).
constexpr int kIdleSeconds = 30;
// Test runs served side by side; more clients wait in the listening queue.
constexpr int kMaxRuns = 64;
// The descriptors a request carries: standard input, output, error and the working folder.
constexpr int kRequestFds = 4;

// One client's test run: its connection until it hangs up, and the child once forked.
struct Run {
    int connection = -1;
    pid_t child = -1;
    int childFd = -1; // a pidfd that polls readable when the child has ended; -1 without
};

// The server's whole state lives here and on the stack, none on the heap: a forked child starts
// with the state of a program that has run no test, and nothing of the server's to leak.
struct Server {
    const char* program = nullptr;
    struct stat programStat {};
    int listener = -1;
    Run runs[kMaxRuns];
    timespec lastActivity{};
    // The length of the request in g_request that the last forked child was made for.
    std::size_t requestLength = 0;
};

// Request buffers in static storage, for the same reason.
char g_request[64 * 1024];
alignas(cmsghdr) char g_control[CMSG_SPACE(sizeof(int) * kRequestFds)];

double secondsSince(const timespec& then)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - then.tv_sec) + static_cast<double>(now.tv_nsec - then.tv_nsec) / 1e9;
}

bool onlyThreadOfProcess()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return false;
    }
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    closedir(tasks);
    return count == 1;
}

// The program's file was replaced (rebuilt) since the server started: the clients of the new
// program look for a server of their own.
bool programReplaced(const Server& server)
{
    struct stat now {};
    if (stat(server.program, &now) != 0) {
        return true;
    }
    return now.st_ino != server.programStat.st_ino || now.st_dev != server.programStat.st_dev ||
           now.st_size != server.programStat.st_size ||
           now.st_mtim.tv_sec != server.programStat.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != server.programStat.st_mtim.tv_nsec;
}

int listenOn(const char* name)
{
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::strlen(name);
    if (length + 1 > sizeof(address.sun_path)) {
        close(fd);
        return -1;
    }
    // The abstract namespace: the name goes with the last process holding it, and binding it is
    // the lock against two servers of one program.
    std::memcpy(address.sun_path + 1, name, length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || listen(fd, 128) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void answer(int connection, ForkRunAnswer::Kind kind, int value)
{
    const ForkRunAnswer message{kind, value};
    (void)send(connection, &message, sizeof message, MSG_NOSIGNAL);
}

void closeRun(Run& run)
{
    if (run.connection >= 0) {
        close(run.connection);
    }
    if (run.childFd >= 0) {
        close(run.childFd);
    }
    run = Run{};
}

// Takes a client that connects, if it is of this user.
void accept(Server& server)
{
    const int connection = accept4(server.listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        return;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) {
        close(connection);
        return;
    }
    for (Run& run : server.runs) {
        if (run.connection < 0 && run.child < 0) {
            run.connection = connection;
            return;
        }
    }
    close(connection);
}

// Reads a request; false when it is not one (the descriptors it carried are closed then). The
// arguments stay in g_request.
bool readRequest(int connection, int (&fds)[kRequestFds], std::size_t& length)
{
    iovec data{g_request, sizeof g_request};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = g_control;
    message.msg_controllen = sizeof g_control;
    const ssize_t got = recvmsg(connection, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
    int received = 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) {
            continue;
        }
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
            if (received < kRequestFds) {
                fds[received++] = fd;
            } else {
                close(fd);
            }
        }
    }
    const std::size_t tagSize = sizeof kForkRunRequestTag;
    const bool whole = got > 0 && (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0;
    if (!whole || received != kRequestFds || static_cast<std::size_t>(got) < tagSize ||
        std::memcmp(g_request, kForkRunRequestTag, tagSize) != 0 || g_request[got - 1] != '\0') {
        for (int i = 0; i < received; ++i) {
            close(fds[i]);
        }
        return false;
    }
    length = static_cast<std::size_t>(got);
    return true;
}

// In the forked child: leaves the server's descriptors behind and takes the client's.
void becomeTestProcess(Server& server, const int (&fds)[kRequestFds], pid_t serverPid)
{
    // Its own process group, which the server ends as a whole when the client goes (a timeout).
    setpgid(0, 0);
    // Nor does a child outlive its server.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != serverPid) {
        _exit(125);
    }
    close(server.listener);
    for (Run& run : server.runs) {
        if (run.connection >= 0) {
            close(run.connection);
        }
        if (run.childFd >= 0) {
            close(run.childFd);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (dup2(fds[i], i) < 0) {
            _exit(125);
        }
    }
    if (fchdir(fds[3]) != 0) {
        _exit(125);
    }
    for (int fd : fds) {
        if (fd > 2) {
            close(fd);
        }
    }
}

// Forks the child of a request. Returns true in the child.
bool startRun(Server& server, Run& run)
{
    int fds[kRequestFds] = {-1, -1, -1, -1};
    std::size_t length = 0;
    if (!readRequest(run.connection, fds, length)) {
        closeRun(run);
        return false;
    }
    server.requestLength = length;
    const pid_t serverPid = getpid();
    const pid_t child = fork();
    if (child == 0) {
        becomeTestProcess(server, fds, serverPid);
        return true;
    }
    for (int fd : fds) {
        close(fd);
    }
    if (child < 0) {
        closeRun(run);
        return false;
    }
    // Also here, so that the group exists before the server may have to end it.
    setpgid(child, child);
    run.child = child;
    run.childFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    answer(run.connection, ForkRunAnswer::started, child);
    return false;
}

void endRunIfChildEnded(Run& run)
{
    int status = 0;
    const pid_t ended = waitpid(run.child, &status, WNOHANG);
    if (ended != run.child) {
        return;
    }
    if (run.connection >= 0) {
        answer(run.connection, ForkRunAnswer::ended, status);
    }
    closeRun(run);
}

// The client went (ended by a timeout, or interrupted) while its child runs: the child and what
// it started go too.
void dropClient(Run& run)
{
    close(run.connection);
    run.connection = -1;
    kill(-run.child, SIGKILL);
    kill(run.child, SIGKILL);
}

// The arguments of the child's test run: the program, then those of the request.
std::vector<std::string> testArguments(const Server& server)
{
    std::vector<std::string> arguments{server.program};
    for (std::size_t at = sizeof kForkRunRequestTag; at < server.requestLength;) {
        const std::size_t size = std::strlen(g_request + at);
        arguments.emplace_back(g_request + at, size);
        at += size + 1;
    }
    return arguments;
}

} // namespace

bool isForkServerRun(int argc, char** argv)
{
    return argc == 5 && std::strcmp(argv[1], kForkServerFlag) == 0;
}

std::vector<std::string> serveForks(int /*argc*/, char** argv)
{
    static Server server;
    server.program = argv[0];
    const int ready = std::atoi(argv[3]);
    // Forking a process with more than one thread leaves the child with locks that threads
    // which do not exist there held: a program whose static initialisation starts a thread
    // serves none, and its clients run their tests directly.
    if (!onlyThreadOfProcess() || stat(server.program, &server.programStat) != 0) {
        _exit(0);
    }
    server.listener = listenOn(argv[2]);
    const bool otherServes = server.listener < 0 && errno == EADDRINUSE;
    if (server.listener >= 0 || otherServes) {
        (void)!write(ready, "R", 1);
    }
    close(ready);
    if (server.listener < 0) {
        _exit(0);
    }
    clock_gettime(CLOCK_MONOTONIC, &server.lastActivity);
    const char* idleSetting = std::getenv("KVD_FORK_SERVER_IDLE_SECONDS");
    const int idleSeconds = idleSetting != nullptr && std::atoi(idleSetting) > 0 ? std::atoi(idleSetting) : kIdleSeconds;

    enum class Source { listener, connection, child };
    struct Polled {
        Source source;
        int run;
    };
    pollfd polled[1 + 2 * kMaxRuns];
    Polled what[1 + 2 * kMaxRuns];
    for (;;) {
        nfds_t count = 0;
        bool roomLeft = false;
        bool childWithoutFd = false;
        for (const Run& run : server.runs) {
            roomLeft = roomLeft || (run.connection < 0 && run.child < 0);
            childWithoutFd = childWithoutFd || (run.child >= 0 && run.childFd < 0);
        }
        if (server.listener >= 0 && roomLeft) {
            what[count] = {Source::listener, -1};
            polled[count++] = pollfd{server.listener, POLLIN, 0};
        }
        for (int i = 0; i < kMaxRuns; ++i) {
            if (server.runs[i].connection >= 0) {
                what[count] = {Source::connection, i};
                polled[count++] = pollfd{server.runs[i].connection, POLLIN, 0};
            }
            if (server.runs[i].childFd >= 0) {
                what[count] = {Source::child, i};
                polled[count++] = pollfd{server.runs[i].childFd, POLLIN, 0};
            }
        }
        // Without pidfds (an old kernel) the children are looked for every 20 ms.
        const int timeout = childWithoutFd ? 20 : 1000;
        if (poll(polled, count, timeout) < 0 && errno != EINTR) {
            _exit(1);
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (polled[i].revents == 0) {
                continue;
            }
            if (what[i].source == Source::listener) {
                accept(server);
                continue;
            }
            Run& run = server.runs[what[i].run];
            // Each entry still belongs to its run only while the run holds the same descriptor:
            // an earlier entry of this round may have ended the run.
            if (what[i].source == Source::child && run.childFd == polled[i].fd) {
                endRunIfChildEnded(run);
            } else if (what[i].source == Source::connection && run.connection == polled[i].fd) {
                if (run.child >= 0) {
                    dropClient(run);
                } else if (startRun(server, run)) {
                    return testArguments(server);
                }
            }
        }
        bool running = false;
        for (Run& run : server.runs) {
            if (run.child >= 0 && run.childFd < 0) {
                endRunIfChildEnded(run);
            }
            running = running || run.connection >= 0 || run.child >= 0;
        }
        if (running) {
            clock_gettime(CLOCK_MONOTONIC, &server.lastActivity);
        }
        // A replaced program serves no new client; the server ends with its last run.
        if (server.listener >= 0 && programReplaced(server)) {
            close(server.listener);
            server.listener = -1;
        }
        if (!running && (server.listener < 0 || secondsSince(server.lastActivity) >= idleSeconds)) {
            _exit(0);
        }
    }
}

} // namespace kvdtest
