#pragma once
// Carries the host's requests to end the program (SIGINT, SIGTERM) to the system manager as one
// orderly termination request, and makes sure that the process ends even when the orderly
// termination cannot run: a request that comes before the system manager exists waits for it;
// a second request, or a termination that has not finished within the bound, ends the process
// at once. Thread: request() from the signal watcher's thread, attach() and detach() from the
// start-up thread; the bound is watched on a thread of its own. Owned by the program's entry.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace APP {

class CShutdownRequest {
public:
    using Action = std::function<void()>;
    using ForcedEnd = std::function<void(const char* reason)>;

    // forcedEnd ends the process (it is not expected to return); bound counts from the first
    // request.
    CShutdownRequest(std::chrono::milliseconds bound, ForcedEnd forcedEnd);
    // Stops watching the bound: the program ends normally.
    ~CShutdownRequest();

    CShutdownRequest(const CShutdownRequest&) = delete;
    CShutdownRequest& operator=(const CShutdownRequest&) = delete;

    // The first request asks for termination (at once, or at attach) and starts the bound;
    // a further one ends the process.
    void request();
    // A request that is never a further one: it asks for termination as request() does when
    // none was made before, else nothing. For ends that the user did not repeat (the window's
    // close, a lost display), which must not force an end already under way.
    void requestUnlessRequested();
    // The system manager can take the request from now on: the action asks it to terminate.
    // A request that came before is passed on at once.
    void attach(Action terminate);
    // The system manager is gone: no request reaches it any more.
    void detach();
    bool isRequested() const;

    // The default forced end: the reason on the error stream, then the process ends with 1.
    static void endProcess(const char* reason);

private:
    void watchBound();
    void takeFirst();
    void passOn();

    std::chrono::milliseconds m_bound;
    ForcedEnd m_forcedEnd;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    bool m_requested = false;
    bool m_passedOn = false;
    Action m_terminate;
    std::thread m_watchdog;
};

} // namespace APP
