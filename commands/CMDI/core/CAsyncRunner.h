#pragma once
// The small statechart through which a command works on its session's thread: it takes the
// command's execution request and runs the action, and it owns the command's time-out.
// States: running (takes the execution request and the time-out request) and checkTimeout (a
// time-out is pending; takes only its cancellation, other requests are discarded). A time-out
// request that finds no free message timer fails the command, which stays in running.
// Thread: bound to the session's thread at creation; cancelTimeout may be called from the
// thread that ends or terminates the command. Owned by its command. Package-internal.
#include "commands/CMDI/core/ICmd.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwState.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <atomic>
#include <cstdint>
#include <memory>

class FwThread;

namespace CMDI {

class CAsyncRunner_running;
class CAsyncRunner_checkTimeout;

// The runner's root: entering it enters running.
class CAsyncRunner_ROOT : public FWK::CRootState {};

class ICmd::CAsyncRunner : public FwReactive {
public:
    class CTimeout;

    // A null command, or a statechart that does not start, stops the program.
    CAsyncRunner(ICmd* command, FwThread* thread);
    ~CAsyncRunner() override;

    // Queue the execution request; a refused event stops the program.
    void postDoExecute();
    // Queue the time-out request (ms above 0); a refused event stops the program.
    void postWaitForTimeout(std::int32_t ms);
    // When a time-out is pending, queue its cancellation (a refused event stops the program);
    // otherwise nothing.
    void cancelTimeout();
    // Queue the cancellation of any time-out, pending or still queued, then a new time-out
    // request (ms above 0); a refused event stops the program.
    void postRestartTimeout(std::int32_t ms);
    // The timer expired, on the runner's thread: back to running, and onTimeout of the command
    // when it still runs.
    void onTimeoutExpired();
    // A later run of a long time-out found no free timer: back to running, and the command
    // fails when it still runs.
    void onTimeoutRefused();

    // The handlers of the two states; 0 when the event is not theirs.
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onCheckTimeout(std::int32_t eventId);

private:
    void post(FwEvent* event);

    ICmd* m_command;
    // Made on the first time-out, on the runner's thread, and kept.
    std::unique_ptr<CTimeout> m_timer;
    // Mirrors "checkTimeout is active" for threads other than the runner's.
    std::atomic<bool> m_timeoutPending{false};
    CAsyncRunner_ROOT m_root;
    std::unique_ptr<CAsyncRunner_running> m_running;
    std::unique_ptr<CAsyncRunner_checkTimeout> m_checkTimeout;
};

// A one-shot message timer bound to the runner's thread. Times longer than the message timers
// count in one run are counted in several runs, one after the other.
class ICmd::CAsyncRunner::CTimeout : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // Binds to the calling framework thread, which must be the runner's.
    explicit CTimeout(CAsyncRunner& runner) : m_runner(runner) {}
    // Stops the timer before the bases' destructors run: until then the timer thread can reach
    // a running timer's receiver.
    ~CTimeout() override { stopTimer(); }
    CTimeout(const CTimeout&) = delete;
    CTimeout& operator=(const CTimeout&) = delete;

    // ms above 0. False, with nothing started, when every message timer of the process runs.
    bool start(std::int32_t ms);
    void stop();

    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    bool startRun();

    CAsyncRunner& m_runner;
    // Milliseconds still to count after the current run.
    std::uint32_t m_remaining = 0;
};

} // namespace CMDI
