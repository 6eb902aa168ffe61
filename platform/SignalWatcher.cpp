#include "platform/SignalWatcher.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// The write end of the live watcher's pipe, -1 without one; read by the signal handler.
std::atomic<int> g_writeFd{-1};

constexpr unsigned char kStopByte = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM};

extern "C" void onSignal(int signalNumber)
{
    int savedErrno = errno;
    int fd = g_writeFd.load();
    if (fd >= 0) {
        auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request: dropping this one loses nothing.
        [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

sigset_t watchedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kSignals) {
        sigaddset(&set, signalNumber);
    }
    return set;
}

} // namespace

struct SignalWatcher::State {
    Handler handler;
    int readFd = -1;
    int writeFd = -1;
    int signalFd = -1;
    struct sigaction previous[2] = {};
    sigset_t previousMask;
    std::thread thread;

    // Waits for a signal taken from the blocked set (signalFd) or written by the handler on a
    // thread that does not block them (the pipe), and for the stop byte.
    void run()
    {
        while (true) {
            pollfd watched[2] = {{readFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
            const int ready = ::poll(watched, signalFd >= 0 ? 2 : 1, -1);
            if (ready < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            if ((watched[1].revents & POLLIN) != 0) {
                signalfd_siginfo info = {};
                if (::read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                    handler(static_cast<int>(info.ssi_signo));
                }
            }
            if ((watched[0].revents & (POLLIN | POLLHUP)) != 0) {
                unsigned char byte = 0;
                const ssize_t count = ::read(readFd, &byte, 1);
                if (count < 0 && errno == EINTR) {
                    continue;
                }
                if (count <= 0 || byte == kStopByte) {
                    return;
                }
                handler(byte);
            }
        }
    }
};

SignalWatcher::SignalWatcher(Handler handler)
{
    auto state = std::make_unique<State>();
    state->handler = std::move(handler);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    state->readFd = fds[0];
    state->writeFd = fds[1];
    // The handler must never block on a full pipe.
    ::fcntl(state->writeFd, F_SETFL, ::fcntl(state->writeFd, F_GETFL) | O_NONBLOCK);
    int expected = -1;
    if (!g_writeFd.compare_exchange_strong(expected, state->writeFd)) {
        ::close(state->readFd);
        ::close(state->writeFd);
        return;
    }
    // The signals are blocked on this thread before any other starts from it, so that every
    // thread started later (the program's all are) inherits the block: a signal sent to the
    // process then stays pending until the watcher's thread takes it from its signal descriptor.
    // Left to a handler, the kernel would run it on any thread, and a sanitizer's runtime defers
    // a handler on a thread that sits in a call it does not count as blocking until that call
    // returns (an accept on a listening socket may never). The handler stays for the threads
    // that were there before the watcher and do not block the signals.
    const sigset_t watched = watchedSignals();
    pthread_sigmask(SIG_BLOCK, &watched, &state->previousMask);
    state->signalFd = ::signalfd(-1, &watched, SFD_CLOEXEC);
    state->thread = std::thread([raw = state.get()] { raw->run(); });
    struct sigaction action = {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &state->previous[i]);
    }
    m_state = std::move(state);
}

SignalWatcher::~SignalWatcher()
{
    if (!m_state) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &m_state->previous[i], nullptr);
    }
    g_writeFd.store(-1);
    // No handler writes any more: the stop byte may wait for room in the pipe.
    ::fcntl(m_state->writeFd, F_SETFL, ::fcntl(m_state->writeFd, F_GETFL) & ~O_NONBLOCK);
    unsigned char stop = kStopByte;
    while (::write(m_state->writeFd, &stop, 1) < 0 && errno == EINTR) {
    }
    m_state->thread.join();
    ::close(m_state->readFd);
    ::close(m_state->writeFd);
    if (m_state->signalFd >= 0) {
        ::close(m_state->signalFd);
    }
    pthread_sigmask(SIG_SETMASK, &m_state->previousMask, nullptr);
}

bool SignalWatcher::isActive() const
{
    return m_state != nullptr;
}

} // namespace platform
