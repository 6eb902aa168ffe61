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

struct EndActions {
    std::mutex mutex;
    std::vector<EndAction> actions;
};

// Made on first use: actions register from static initialisers of other files.
EndActions& endActions()
{
    static EndActions* actions = new EndActions;
    return *actions;
}
} // namespace

void addEndAction(EndAction action)
{
    EndActions& registry = endActions();
    std::lock_guard lock(registry.mutex);
    if (action != nullptr && std::find(registry.actions.begin(), registry.actions.end(), action) == registry.actions.end()) {
        registry.actions.push_back(action);
    }
}

void resetProcessState()
{
    std::vector<EndAction> actions;
    {
        // Run outside the lock: an action may register another.
        EndActions& registry = endActions();
        std::lock_guard lock(registry.mutex);
        actions = registry.actions;
    }
    for (EndAction action : actions) {
        action();
    }
    FwTickTimerFactoryHook::uninstall();
}

bool init(int, char**, std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime)
{
    if (tickMs == 0) {
        tickMs = kDefaultTickMs;
    }
    if (maxTimeouts == 0) {
        maxTimeouts = kDefaultMaxTimeouts;
    }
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
    resetProcessState();
}

} // namespace FWK
