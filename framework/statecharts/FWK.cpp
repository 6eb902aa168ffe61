/*
 * Brings the framework up, runs its main loop and takes it down again in a fixed order. init runs
 * the registered start actions, then makes the timeout scheduler, the main thread and the handle
 * closer; end stops the threads and the scheduler before the end actions run. Both action lists
 * sit in one mutex-guarded registry that outlives a run, so registered actions apply again to the
 * next init and end.
 */
#include "framework/statecharts/FWK.h"

#include "framework/statecharts/FwHandleCloser.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/statecharts/FwTimeoutScheduler.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace FWK {

namespace {
constexpr std::int32_t kDefaultTickMs = 100;
constexpr std::uint32_t kDefaultMaxTimeouts = 100;

struct Actions {
    std::mutex mutex;
    std::vector<ProcessAction> end;
    std::vector<ProcessAction> start;
};

// Made on first use: actions register from static initialisers of other files.
Actions& actions()
{
    // Never deleted, so it stays usable while static objects are destroyed at process exit.
    static Actions* registry = new Actions;
    return *registry;
}

void add(std::vector<ProcessAction> Actions::*list, ProcessAction action)
{
    Actions& registry = actions();
    std::lock_guard lock(registry.mutex);
    std::vector<ProcessAction>& registered = registry.*list;
    // Null is dropped here, so run can call each entry unchecked.
    if (action != nullptr && std::find(registered.begin(), registered.end(), action) == registered.end()) {
        registered.push_back(action);
    }
}

void run(std::vector<ProcessAction> Actions::*list)
{
    std::vector<ProcessAction> copy;
    {
        // Run outside the lock: an action may register another.
        Actions& registry = actions();
        std::lock_guard lock(registry.mutex);
        copy = registry.*list;
    }
    // An action registered by one of these calls is not in the copy and first runs the next time.
    for (ProcessAction action : copy) {
        action();
    }
}

void endRun()
{
    run(&Actions::end);
    FwTickTimerFactoryHook::uninstall();
}
} // namespace

void addEndAction(ProcessAction action)
{
    add(&Actions::end, action);
}

void addStartAction(ProcessAction action)
{
    add(&Actions::start, action);
}

void resetProcessState()
{
    endRun();
}

bool init(int, char**, std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime)
{
    if (tickMs == 0) {
        tickMs = kDefaultTickMs;
    }
    if (maxTimeouts == 0) {
        maxTimeouts = kDefaultMaxTimeouts;
    }
    run(&Actions::start);
    // A framework that ended before in this process left the flag set; objects deleted from
    // now on must cancel their queued events again.
    FwThread::setFrameworkEnding(false);
    FwTimeoutScheduler::initInstance(tickMs, maxTimeouts, realTime);
    FwDefaultThread::instance(true);
    FwHandleCloser::instance(&fwCloseThreadHandle)->startBehavior();
    return true;
}

void start(bool fork)
{
    FwDefaultThread::instance(true)->start(fork);
}

void end()
{
    FwHandleCloser* closer = FwHandleCloser::existingInstance();
    // The closer's thread is passed in here and ended by its own call below, since threads ending
    // through fwEndCurrentThread still send it their handles.
    FwThread* callers = FwThread::endOtherThreads(closer != nullptr ? closer->getCloserThread() : nullptr);
    FwHandleCloser::endThread();
    FwTimeoutScheduler::destroyInstance();
    if (callers != nullptr) {
        callers->destroyThread();
    }
    FwThread* remaining = FwThread::destroyAllThreads();
    if (FwMainThread* main = FwDefaultThread::instance(false)) {
        main->destroyThread();
    }
    if (remaining != nullptr) {
        remaining->destroyThread();
    }
    endRun();
}

} // namespace FWK
