// kvd-forkrun: runs one test run of a test program in a child of the program's fork server
// (ForkServer.h), for CTest, which starts it in place of the test program:
//
//     kvd-forkrun <test program> [arguments of the test program...]
//
// It finds the server of this program, of this build of it and of this environment (the
// sanitizers read their options once, at the start), or starts one, hands it the arguments, its
// standard input, output and error and its working folder, and ends as the child ends: with its
// exit code, or by its signal. When it is ended itself (CTest's timeout), the server ends the
// child. Where no server can serve, it runs the test program directly, as CTest would; so it does
// with KVD_FORKRUN=direct in the environment.
//
// Built without sanitizers: it starts once a test, and its own start must cost next to nothing.
#include "platform/testsupport/ForkServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// How long a starting server may take to listen: a sanitized program on a loaded machine.
constexpr int kServerStartMs = 120000;
// Rounds of connecting (and starting a server) before the test runs directly; a server that has
// just ended for being idle takes one more round.
constexpr int kRounds = 3;

[[noreturn]] void runDirectly(char** argv, const char* reason)
{
    if (reason != nullptr) {
        std::fprintf(stderr, "kvd-forkrun: %s; the test program runs directly\n", reason);
    }
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "kvd-forkrun: cannot run %s: %s\n", argv[1], std::strerror(errno));
    std::exit(127);
}

struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void add(const void* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
        }
    }
    template <typename T> void addValue(const T& item) { add(&item, sizeof item); }
};

// The socket's name: one server per program file (a rebuilt program is another file), user and
// environment.
std::string serverName(const std::string& program, const struct stat& file)
{
    Hash hash;
    hash.add(program.c_str(), program.size() + 1);
    hash.addValue(file.st_dev);
    hash.addValue(file.st_ino);
    hash.addValue(file.st_size);
    hash.addValue(file.st_mtim.tv_sec);
    hash.addValue(file.st_mtim.tv_nsec);
    hash.addValue(geteuid());
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    std::sort(variables.begin(), variables.end());
    for (const std::string& variable : variables) {
        hash.add(variable.c_str(), variable.size() + 1);
    }
    const std::size_t slash = program.rfind('/');
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash.value));
    return "kvd-forkrun/" + program.substr(slash + 1) + "/" + digits;
}

int connectTo(const std::string& name)
{
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof(address.sun_path)) {
        close(fd);
        return -1;
    }
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Starts the program as a server, detached from this process and from CTest (its own session,
// no descriptor of ours but the ready pipe), and waits until it listens. False when it will not
// serve.
bool startServer(const std::string& program, const std::string& name)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t starter = fork();
    if (starter < 0) {
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (starter == 0) {
        setsid();
        if (fork() != 0) {
            _exit(0);
        }
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 || dup2(ready[1], 3) < 0 ||
            fcntl(3, F_SETFD, 0) != 0) {
            _exit(127);
        }
        closefrom(4);
        const std::string readyFd = "3";
        const char* arguments[] = {program.c_str(), kvdtest::kForkServerFlag, name.c_str(), readyFd.c_str(),
                                   "--gtest_filter=-*", nullptr};
        execv(program.c_str(), const_cast<char* const*>(arguments));
        _exit(127);
    }
    close(ready[1]);
    int status = 0;
    while (waitpid(starter, &status, 0) < 0 && errno == EINTR) {
    }
    pollfd polled{ready[0], POLLIN, 0};
    char answer = 0;
    const bool listening = poll(&polled, 1, kServerStartMs) == 1 && read(ready[0], &answer, 1) == 1 && answer == 'R';
    close(ready[0]);
    return listening;
}

bool sendRequest(int connection, int argc, char** argv)
{
    std::string request(kvdtest::kForkRunRequestTag, sizeof kvdtest::kForkRunRequestTag);
    for (int i = 2; i < argc; ++i) {
        request.append(argv[i], std::strlen(argv[i]) + 1);
    }
    const int folder = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    const int fds[4] = {0, 1, 2, folder};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof fds)] = {};
    iovec data{request.data(), request.size()};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof fds);
    std::memcpy(CMSG_DATA(header), fds, sizeof fds);
    const bool sent = sendmsg(connection, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    close(folder);
    return sent;
}

bool receive(int connection, kvdtest::ForkRunAnswer& answer)
{
    for (;;) {
        const ssize_t got = recv(connection, &answer, sizeof answer, 0);
        if (got == static_cast<ssize_t>(sizeof answer)) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

// Ends this process as the child ended.
[[noreturn]] void endAs(int status)
{
    if (WIFEXITED(status)) {
        std::exit(WEXITSTATUS(status));
    }
    const int signal = WTERMSIG(status);
    // The child's core, if any, was the child's to write.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::exit(128 + signal);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvd-forkrun <test program> [arguments...]\n");
        return 2;
    }
    // The request hands over descriptors 0 to 2: each must be open (and the pipes and sockets
    // made here must not become one of them).
    for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR) != fd) {
            runDirectly(argv, "a standard descriptor cannot be opened");
        }
    }
    const char* choice = std::getenv("KVD_FORKRUN");
    if (choice != nullptr && std::strcmp(choice, "direct") == 0) {
        runDirectly(argv, nullptr);
    }
    char resolved[PATH_MAX];
    struct stat file {};
    if (realpath(argv[1], resolved) == nullptr || stat(resolved, &file) != 0) {
        runDirectly(argv, "the test program is not found");
    }
    const std::string program = resolved;
    const std::string name = serverName(program, file);

    for (int round = 0; round < kRounds; ++round) {
        int connection = connectTo(name);
        if (connection < 0) {
            if (!startServer(program, name)) {
                runDirectly(argv, "the test program serves no forks");
            }
            connection = connectTo(name);
            if (connection < 0) {
                continue;
            }
        }
        kvdtest::ForkRunAnswer answer{};
        // A server that ends before it has forked (idle, or its program replaced) ran nothing:
        // the next round finds or starts another.
        if (!sendRequest(connection, argc, argv) || !receive(connection, answer) ||
            answer.kind != kvdtest::ForkRunAnswer::started) {
            close(connection);
            continue;
        }
        if (!receive(connection, answer) || answer.kind != kvdtest::ForkRunAnswer::ended) {
            std::fprintf(stderr, "kvd-forkrun: the fork server of %s ended while the test ran\n", program.c_str());
            return 1;
        }
        endAs(answer.value);
    }
    runDirectly(argv, "no fork server answers");
}
