#pragma once
// A monotonic clock that stands still until the test moves it: a sleeper on it wakes only when
// the clock is moved past its deadline (or it is woken). It lets a test hold a tick source's
// thread asleep for as long as it likes and then make it wake "late" by any amount.
// Header-only and made of the standard library alone, like WaitUntil.h.
#include "platform/MonotonicClock.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kvdtest {

class ManualClock : public platform::MonotonicClock {
public:
    Duration now() const override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    std::unique_ptr<platform::ClockSleeper> createSleeper() override { return std::make_unique<Sleeper>(*this); }

    // Moves the clock on and wakes every sleeper whose deadline it passed.
    void advance(Duration step)
    {
        std::lock_guard lock(m_mutex);
        m_now += step;
        m_changed.notify_all();
    }
    // Sleeps begun so far (a sleep cut short by wake() counts too).
    std::uint64_t sleepsBegun() const
    {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }
    // True while some thread sleeps on the clock; then the deadline it sleeps until.
    bool sleeping(Duration* deadline = nullptr) const
    {
        std::lock_guard lock(m_mutex);
        if (deadline != nullptr) {
            *deadline = m_deadline;
        }
        return m_sleeping > 0;
    }

private:
    class Sleeper : public platform::ClockSleeper {
    public:
        explicit Sleeper(ManualClock& clock) : m_clock(clock) {}
        bool sleepUntil(Duration deadline) override
        {
            std::unique_lock lock(m_clock.m_mutex);
            ++m_clock.m_sleeps;
            ++m_clock.m_sleeping;
            m_clock.m_deadline = deadline;
            m_clock.m_changed.wait(lock, [&] { return m_woken || m_clock.m_now >= deadline; });
            --m_clock.m_sleeping;
            bool reached = !m_woken;
            m_woken = false;
            return reached;
        }
        void wake() override
        {
            std::lock_guard lock(m_clock.m_mutex);
            m_woken = true;
            m_clock.m_changed.notify_all();
        }

    private:
        ManualClock& m_clock;
        bool m_woken = false; // guarded by the clock's mutex
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Duration m_now{0};
    Duration m_deadline{0};
    std::uint64_t m_sleeps = 0;
    int m_sleeping = 0;
};

} // namespace kvdtest
