#pragma once
// Turns the host's requests to end the program (SIGINT, SIGTERM) into calls of a handler on a
// thread of the watcher's own: the signal handler only writes the signal's number into a pipe, and
// the watcher's thread reads it and calls the handler there, where any code may run. One watcher at
// a time; the owner creates it on the start-up thread, before that starts any other thread, and
// destroys it there. The creating thread and the threads it starts while the watcher lives block
// the two signals: a signal sent to the process reaches the watcher's thread.
#include <functional>
#include <memory>

namespace platform {

class SignalWatcher {
public:
    using Handler = std::function<void(int signalNumber)>;

    // Installs the signal handlers and starts the thread. A second live watcher is refused:
    // isActive() then answers false and nothing is installed.
    explicit SignalWatcher(Handler handler);
    // Restores the previous signal handlers and ends the thread.
    ~SignalWatcher();

    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    bool isActive() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
