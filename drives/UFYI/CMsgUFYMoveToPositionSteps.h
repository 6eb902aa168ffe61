#pragma once
// Moves the UFY axis to a position in device steps. Behavior 0 waits for the axis's main-shaft
// window "UFY_Enable"; any other value drops the axis's queued stepper commands and moves at once. Received by
// the axis's handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UFYI {

class CMsgUFYMoveToPositionSteps : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUFYMoveToPositionSteps, onMsgUFYMoveToPositionSteps)

    CMsgUFYMoveToPositionSteps() = default;
    CMsgUFYMoveToPositionSteps(std::int32_t positionSteps, std::int32_t behavior)
        : m_positionSteps(positionSteps), m_behavior(behavior)
    {
    }

    std::int32_t getPositionSteps() const { return m_positionSteps; }
    std::int32_t getBehavior() const { return m_behavior; }

private:
    std::int32_t m_positionSteps = 0;
    std::int32_t m_behavior = 0;
};

} // namespace UFYI
