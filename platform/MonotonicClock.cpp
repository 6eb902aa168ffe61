#include "platform/MonotonicClock.h"

#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

using Steady = std::chrono::steady_clock;

class HostSleeper : public ClockSleeper {
public:
    bool sleepUntil(MonotonicClock::Duration deadline) override
    {
        // libstdc++ waits on the steady clock with pthread_cond_clockwait on CLOCK_MONOTONIC, so
        // the deadline is absolute on the same clock as now().
        const Steady::time_point until{std::chrono::duration_cast<Steady::duration>(deadline)};
        std::unique_lock lock(m_mutex);
        bool woken = m_changed.wait_until(lock, until, [this] { return m_woken; });
        m_woken = false;
        return !woken;
    }

    void wake() override
    {
        // Notified under the lock: the sleeper may be destroyed as soon as its sleep returned.
        std::lock_guard lock(m_mutex);
        m_woken = true;
        m_changed.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_woken = false;
};

class HostClock : public MonotonicClock {
public:
    Duration now() const override { return std::chrono::duration_cast<Duration>(Steady::now().time_since_epoch()); }
    std::unique_ptr<ClockSleeper> createSleeper() override { return std::make_unique<HostSleeper>(); }
};

} // namespace

MonotonicClock& MonotonicClock::host()
{
    static HostClock clock;
    return clock;
}

} // namespace platform
