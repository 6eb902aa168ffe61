#include "framework/statecharts/FwOsTickTimer.h"

#include "framework/statecharts/FwOsMessageQueue.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsThread.h"
#include "platform/MonotonicClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>

namespace {

using Duration = platform::MonotonicClock::Duration;

// The longest sleep through ticks without work, in ticks: it bounds the burst that follows.
constexpr std::uint64_t kMaxSleepTicks = 100;
constexpr std::uint64_t kNoTick = std::numeric_limits<std::uint64_t>::max();
constexpr Duration kIdlePause = std::chrono::milliseconds(1);

} // namespace

// The timer thread's state. The thread alone calls back and counts the delivered ticks; the
// timer's side asks for ticks and stops it.
struct FwOsTickTimer::Loop : FwTickClock {
    Loop(std::uint32_t periodMs, FwTickCallback callback, void* argument, platform::MonotonicClock& clock)
        : period(std::chrono::milliseconds(periodMs)), callback(callback), argument(argument), clock(clock),
          sleeper(clock.createSleeper()), start(clock.now())
    {
    }

    const Duration period;
    const FwTickCallback callback;
    void* const argument;
    platform::MonotonicClock& clock;
    const std::unique_ptr<platform::ClockSleeper> sleeper;
    const Duration start;
    std::atomic<bool> stop{false};

    std::mutex mutex; // guards the members below; taken inside the client's locks (requestTick)
    FwTickHorizon horizon = nullptr;
    void* horizonArgument = nullptr;
    FwTickHorizon companion = nullptr;
    void* companionArgument = nullptr;
    std::uint64_t delivered = 0;           // written by the thread only
    std::uint64_t plannedTick = 0;         // the tick the thread sleeps until
    std::uint64_t earliestAsked = kNoTick; // the earliest tick asked for since the last look

    std::uint64_t getDueTicks() const override
    {
        if (period == Duration::zero()) {
            return 0;
        }
        Duration passed = clock.now() - start;
        return passed <= Duration::zero() ? 0 : static_cast<std::uint64_t>(passed / period);
    }
    void requestTick(std::uint64_t tick) override;
    bool ending() const { return stop.load() || platform::threadMustEnd(); }
    std::uint64_t nextTickWithWork();
    void runPeriodic();
    void runIdle();
};

FwOsTickTimer::FwOsTickTimer(std::uint32_t periodMs, FwTickCallback callback, void* argument, std::int32_t priority,
                             platform::MonotonicClock* clock)
{
    m_loop = std::make_shared<Loop>(periodMs, callback, argument,
                                    clock != nullptr ? *clock : platform::MonotonicClock::host());
    // The thread's own reference travels as the entry's argument.
    auto* threadReference = new std::shared_ptr<Loop>(m_loop);
    m_handle = platform::createThread(&FwOsTickTimer::run, threadReference, 0, true, &m_threadId);
    if (m_handle == nullptr) {
        delete threadReference;
        return;
    }
    platform::setThreadPriority(m_handle, priority);
    platform::resumeThread(m_handle);
}

FwOsTickTimer::~FwOsTickTimer()
{
    if (m_handle == nullptr) {
        return;
    }
    m_loop->stop.store(true);
    if (platform::currentThreadId() == m_threadId) {
        // Deleted from its own callback: the thread ends when the callback returns.
        fwEndCurrentThread(m_handle);
        return;
    }
    // The thread may sleep until a tick far ahead: it ends at once.
    m_loop->sleeper->wake();
    if (!FwOsServiceFactory::instance().waitOnThread(m_handle, 1000)) {
        platform::closeThreadHandle(m_handle);
    }
}

void FwOsTickTimer::setWorkHorizon(FwTickHorizon horizon, void* argument)
{
    {
        std::lock_guard lock(m_loop->mutex);
        m_loop->horizon = horizon;
        m_loop->horizonArgument = argument;
    }
    m_loop->sleeper->wake();
}

void FwOsTickTimer::setCompanionHorizon(FwTickHorizon horizon, void* argument)
{
    {
        std::lock_guard lock(m_loop->mutex);
        m_loop->companion = horizon;
        m_loop->companionArgument = argument;
    }
    m_loop->sleeper->wake();
}

std::shared_ptr<FwTickClock> FwOsTickTimer::getTickClock()
{
    return m_loop;
}

void FwOsTickTimer::Loop::requestTick(std::uint64_t tick)
{
    std::lock_guard lock(mutex);
    earliestAsked = std::min(earliestAsked, tick);
    if (tick < plannedTick) {
        sleeper->wake();
    }
}

std::uint32_t FwOsTickTimer::run(void* raw)
{
    std::shared_ptr<Loop> loop = std::move(*static_cast<std::shared_ptr<Loop>*>(raw));
    delete static_cast<std::shared_ptr<Loop>*>(raw);
    if (loop->period == Duration::zero()) {
        loop->runIdle();
    } else {
        loop->runPeriodic();
    }
    return 0;
}

// The number of the next tick to wake for: the next one, or with a work horizon the next that
// has work (at most kMaxSleepTicks ahead), or an earlier one asked for in the meantime. See NOTE 1.
std::uint64_t FwOsTickTimer::Loop::nextTickWithWork()
{
    FwTickHorizon ask;
    void* askArgument;
    FwTickHorizon askCompanion;
    void* askCompanionArgument;
    {
        std::lock_guard lock(mutex);
        earliestAsked = kNoTick;
        plannedTick = delivered + 1;
        ask = horizon;
        askArgument = horizonArgument;
        askCompanion = companion;
        askCompanionArgument = companionArgument;
    }
    std::uint64_t ahead = ask != nullptr ? ask(askArgument) : 1;
    if (askCompanion != nullptr) {
        ahead = std::min<std::uint64_t>(ahead, askCompanion(askCompanionArgument));
    }
    ahead = std::clamp<std::uint64_t>(ahead, 1, kMaxSleepTicks);
    std::lock_guard lock(mutex);
    plannedTick = std::max(delivered + 1, std::min(delivered + ahead, earliestAsked));
    return plannedTick;
}

void FwOsTickTimer::Loop::runPeriodic()
{
    while (!ending()) {
        std::uint64_t target = nextTickWithWork();
        sleeper->sleepUntil(start + period * static_cast<Duration::rep>(target));
        // Every tick that has fallen due by now, however late the wake-up: machine time keeps
        // step with the clock.
        for (std::uint64_t due = getDueTicks(); !ending() && delivered < due;) {
            {
                // The tick queues its timeouts and timer ticks under the locks of their tables,
                // which the woken threads take first thing: they are woken once it is done.
                FwOsMessageQueue::HeldWakes heldWakes;
                callback(argument);
            }
            std::lock_guard lock(mutex);
            ++delivered;
        }
    }
}

void FwOsTickTimer::Loop::runIdle()
{
    // A pause between calls rather than spinning: the host gives an idle thread no less of the
    // processor than the others.
    while (!ending()) {
        sleeper->sleepUntil(clock.now() + kIdlePause);
        if (ending()) {
            break;
        }
        callback(argument);
    }
}

// NOTE 1: a client asks for an earlier tick (requestTick) from its own threads while the timer
// thread decides how long to sleep. The thread first plans the very next tick, so that a request
// in the meantime needs no wake-up, then asks the horizon, and then takes the earliest of the
// horizon and every request that came since it began to look; a request for a tick before the
// planned one wakes the sleep, which then looks again.
