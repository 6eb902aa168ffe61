#include "platform/SignalWatcher.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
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

} // namespace

struct SignalWatcher::State {
    Handler handler;
    int readFd = -1;
    int writeFd = -1;
    struct sigaction previous[2] = {};
    std::thread thread;

    void run()
    {
        while (true) {
            unsigned char byte = 0;
            ssize_t count = ::read(readFd, &byte, 1);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0 || byte == kStopByte) {
                return;
            }
            handler(byte);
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
}

bool SignalWatcher::isActive() const
{
    return m_state != nullptr;
}

} // namespace platform
