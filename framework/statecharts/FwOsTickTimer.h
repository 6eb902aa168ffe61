#pragma once
// A tick timer on a thread of its own. Tick n falls due n periods after the timer was made, on
// the monotonic clock: the thread sleeps until the next deadline and, when it wakes late, calls
// the callback once for every tick that has fallen due, so that the ticks counted keep step with
// the clock. Given a work horizon, it sleeps through ticks that have no work and delivers them
// in the burst before the next that has. The idle timer calls its callback about every
// millisecond at the idle priority. The thread ends when the timer is deleted.
#include "framework/statecharts/FwTickTimer.h"
#include "platform/PlatformThread.h"

#include <cstdint>
#include <memory>

namespace platform {
class MonotonicClock;
}

class FwOsTickTimer : public FwTickTimer {
public:
    // periodMs 0 makes an idle timer. The clock must outlive the timer's thread; null means the
    // host's monotonic clock.
    FwOsTickTimer(std::uint32_t periodMs, FwTickCallback callback, void* argument, std::int32_t priority,
                  platform::MonotonicClock* clock = nullptr);
    ~FwOsTickTimer() override;

    void setWorkHorizon(FwTickHorizon horizon, void* argument) override;
    // A second client that the callback drives besides the one that set the work horizon: its
    // horizon counts too. Before setWorkHorizon the callback's own client needs every tick.
    void setCompanionHorizon(FwTickHorizon horizon, void* argument);
    std::shared_ptr<FwTickClock> getTickClock() override;

    platform::ThreadHandle getThreadHandle() const { return m_handle; }
    std::uint32_t getThreadId() const { return m_threadId; }

private:
    struct Loop;
    static std::uint32_t run(void* loop);

    // Shared with the thread, which may outlive the timer (deleted from its own callback, or
    // given up after the end wait).
    std::shared_ptr<Loop> m_loop;
    platform::ThreadHandle m_handle = nullptr;
    std::uint32_t m_threadId = 0;
};
