#pragma once
// Moves the NPX axis to a position in device steps. Behavior 0 waits for the axis's main-shaft
// window of the current fabric thickness; any other value drops the axis's queued stepper commands and moves at once. Received by
// the axis's handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace NPXI {

class CMsgNPXMoveToPositionSteps : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNPXMoveToPositionSteps, onMsgNPXMoveToPositionSteps)

    CMsgNPXMoveToPositionSteps() = default;
    CMsgNPXMoveToPositionSteps(std::int32_t positionSteps, std::int32_t behavior)
        : m_positionSteps(positionSteps), m_behavior(behavior)
    {
    }

    std::int32_t getPositionSteps() const { return m_positionSteps; }
    std::int32_t getBehavior() const { return m_behavior; }

private:
    std::int32_t m_positionSteps = 0;
    std::int32_t m_behavior = 0;
};

} // namespace NPXI
