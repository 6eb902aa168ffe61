/*
 * Keeps a list of live timers that tick() walks, running their callbacks on the calling thread
 * before it counts the tick and wakes the sleepers. Timers enter the list on creation and leave it
 * in their destructor, so the factory must outlive them. m_mutex guards the list and the period,
 * m_sleepMutex the tick count and the number of sleepers.
 */
#include "framework/statecharts/FwManualTickTimerFactory.h"

#include <algorithm>

class FwManualTickTimerFactory::Timer : public FwTickTimer {
public:
    Timer(FwManualTickTimerFactory* factory, FwTickCallback callback, void* argument)
        : m_factory(factory), m_callback(callback), m_argument(argument)
    {
    }
    ~Timer() override { m_factory->remove(this); }
    void fire() { m_callback(m_argument); }

private:
    FwManualTickTimerFactory* m_factory;
    FwTickCallback m_callback;
    void* m_argument;
};

FwTickTimer* FwManualTickTimerFactory::createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback,
                                                           void* argument)
{
    std::lock_guard lock(m_mutex);
    m_tickMs = tickMs;
    auto* timer = new Timer(this, callback, argument);
    m_timers.push_back(timer);
    return timer;
}

FwTickTimer* FwManualTickTimerFactory::createIdleTimer(FwTickCallback callback, void* argument)
{
    std::lock_guard lock(m_mutex);
    auto* timer = new Timer(this, callback, argument);
    m_timers.push_back(timer);
    return timer;
}

void FwManualTickTimerFactory::tick(std::uint32_t count)
{
    // Recursive, so a callback may create or delete timers while the tick holds it.
    std::lock_guard lock(m_mutex);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A callback may change m_timers, so the loop walks a copy and skips timers deleted
        // meanwhile; one added during this tick first fires on the next.
        std::vector<Timer*> timers = m_timers;
        for (Timer* timer : timers) {
            if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end()) {
                timer->fire();
            }
        }
        // Notified under the lock: a sleeper may go (and its test end) once it has woken.
        std::lock_guard sleepLock(m_sleepMutex);
        ++m_ticksGiven;
        m_sleepChanged.notify_all();
    }
}

bool FwManualTickTimerFactory::sleepOnTicks(std::uint32_t ms)
{
    if (ms == 0) {
        return true;
    }
    std::uint32_t period = 1;
    {
        std::lock_guard timersLock(m_mutex);
        period = m_tickMs != 0 ? m_tickMs : 1;
    }
    // Rounds up: 25 ms at a period of 10 gives (25 + 9) / 10 = 3 ticks.
    const std::uint64_t ticks = (std::uint64_t(ms) + period - 1) / period;
    std::unique_lock lock(m_sleepMutex);
    const std::uint64_t wakeAt = m_ticksGiven + ticks;
    ++m_sleepers;
    // Wakes waitForSleepers, which shares this condition variable and watches m_sleepers.
    m_sleepChanged.notify_all();
    // The wait releases m_sleepMutex, so tick() can count; a timeout also ends in true.
    m_sleepChanged.wait_for(lock, kSleepBound, [&] { return m_ticksGiven >= wakeAt; });
    --m_sleepers;
    return true;
}

bool FwManualTickTimerFactory::waitForSleepers(std::size_t count, std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_sleepMutex);
    return m_sleepChanged.wait_for(lock, bound, [&] { return m_sleepers >= count; });
}

void FwManualTickTimerFactory::remove(Timer* timer)
{
    std::lock_guard lock(m_mutex);
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}
