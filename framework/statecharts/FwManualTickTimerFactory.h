#pragma once
// A tick source driven by hand: every timer it makes is called once per tick(). Installed with
// FwTickTimerFactoryHook before the framework starts, it lets a test step machine time in
// whole ticks without waiting. Thread: tick() runs the callbacks on the calling thread.
#include "framework/statecharts/FwTickTimer.h"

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

private:
    class Timer;
    void remove(Timer* timer);

    std::recursive_mutex m_mutex;
    std::vector<Timer*> m_timers;
    std::uint32_t m_tickMs = 0;
};
