#pragma once
// A tick source driven by hand: every timer it makes is called once per tick(). Installed with
// FwTickTimerFactoryHook before the framework starts, it lets a test step machine time in
// whole ticks without waiting; a thread that sleeps through the framework's operating-system
// services sleeps on these ticks too. Thread: tick() runs the callbacks on the calling thread;
// sleepOnTicks blocks its caller until another thread has ticked.
#include "framework/statecharts/FwTickTimer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class FwManualTickTimerFactory : public FwAbstractTickTimerFactory {
public:
    FwTickTimer* createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument) override;
    FwTickTimer* createIdleTimer(FwTickCallback callback, void* argument) override;

    // Calls every live timer's callback, count times in turn.
    void tick(std::uint32_t count = 1);
    // The tick period of the real-time timers made, 0 before the first.
    std::uint32_t getTickMs() const { return m_tickMs; }

    // Blocks until the ticks that make up ms (a whole tick per started period) have been given;
    // 0 ms returns at once. A sleeper that no tick wakes within kSleepBound of real time goes on, so that a
    // test that forgets to tick fails instead of hanging.
    bool sleepOnTicks(std::uint32_t ms) override;
    // Waits, up to bound of real time, until at least count threads sleep on the ticks.
    bool waitForSleepers(std::size_t count, std::chrono::milliseconds bound);

    static constexpr std::chrono::seconds kSleepBound{30};

private:
    class Timer;
    void remove(Timer* timer);

    std::recursive_mutex m_mutex;
    std::vector<Timer*> m_timers;
    std::uint32_t m_tickMs = 0;

    // The sleepers' own lock: tick() takes it after the timers' callbacks, never inside them.
    std::mutex m_sleepMutex;
    std::condition_variable m_sleepChanged;
    std::uint64_t m_ticksGiven = 0;
    std::size_t m_sleepers = 0;
};
