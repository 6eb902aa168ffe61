#pragma once
// One edge of the presser foot's overlift sensor: the position counter read at the edge and the
// sensor's state. Made on the thread that reports the edge (the emulator's or a driver's) from a
// class pool of 100, which is safe across threads, and handled on the pressure thread.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace PFPKX1 {

class evPFPFootOverlift : public FwEvent {
    MMU_POOLED_CLASS

    static constexpr std::int32_t kId = 12601;
    static constexpr std::uint32_t kPoolSize = 100;

    evPFPFootOverlift(FwReactive* destination, std::int32_t position, bool in)
        : FwEvent(kId, destination), m_position(position), m_in(in)
    {
    }

    std::int32_t getPosition() const { return m_position; }
    bool isIn() const { return m_in; }

private:
    std::int32_t m_position;
    bool m_in;
};

} // namespace PFPKX1
