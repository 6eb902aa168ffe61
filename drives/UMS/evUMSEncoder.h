#pragma once
// One crossing of an encoder edge (or a synchronisation): the position, the direction and when
// the position source reported it. Each reactor keeps its two events and reuses them: the
// interrupt side claims one, writes the time stamp and posts it, the drive's thread reads it and
// releases it. A kept event is never freed after dispatch; while it is still on its way, the
// interrupt side posts a spare one from the framework's event pool instead, which is (see NOTE 1).
#include "framework/statecharts/FwEvent.h"

#include <atomic>
#include <cstdint>

namespace UMS {

class evUMSEncoder : public FwEvent {
public:
    static constexpr std::int32_t kId = 1601;

    // kept: the reactor's own event, reused; otherwise a spare, freed after its dispatch.
    evUMSEncoder(FwReactive* destination, std::int32_t position, bool forward, bool kept = true)
        : FwEvent(kId, destination), m_position(position), m_forward(forward)
    {
        setDeleteAfterConsume(!kept);
    }

    // The interrupt side: true when the event was free and is now on its way.
    bool claim() { return !m_inFlight.exchange(true, std::memory_order_acq_rel); }
    // The drive's thread, when it is done with the event.
    void release() { m_inFlight.store(false, std::memory_order_release); }
    bool isKept() const { return !getDeleteAfterConsume(); }

    std::int32_t getPosition() const { return m_position.load(std::memory_order_relaxed); }
    bool isForward() const { return m_forward.load(std::memory_order_relaxed); }
    std::int64_t getTimeStamp() const { return m_timeStamp.load(std::memory_order_relaxed); }
    // Written by the interrupt side before it posts; the queue orders it before the reading.
    void set(std::int32_t position, bool forward, std::int64_t timeStamp)
    {
        m_position.store(position, std::memory_order_relaxed);
        m_forward.store(forward, std::memory_order_relaxed);
        m_timeStamp.store(timeStamp, std::memory_order_relaxed);
    }
    void setTimeStamp(std::int64_t timeStamp) { m_timeStamp.store(timeStamp, std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> m_position;
    std::atomic<bool> m_forward;
    std::atomic<std::int64_t> m_timeStamp{0};
    std::atomic<bool> m_inFlight{false};
};

} // namespace UMS

// NOTE 1: a crossing must not post an event that the drive's thread has not handled yet (its
// queue would hold it twice while the framework writes and reads its destination on two threads).
// A shaft that turns faster than the drive's thread keeps up gets spare events, so that no
// crossing is lost and their order stays as the source reported them.
