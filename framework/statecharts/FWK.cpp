#include "framework/statecharts/FWK.h"

#include "framework/statecharts/FwHandleCloser.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutScheduler.h"

namespace FWK {

namespace {
constexpr std::int32_t kDefaultTickMs = 100;
constexpr std::uint32_t kDefaultMaxTimeouts = 100;
} // namespace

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
}

} // namespace FWK
