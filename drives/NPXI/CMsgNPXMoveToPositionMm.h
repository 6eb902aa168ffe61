#pragma once
// Moves the needle position X to a position in millimetres; Behavior as for the move in steps. Sent
// by the sewing controller's axis (Behavior 0) and by scripts; received by the handler on its
// thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace NPXI {

class CMsgNPXMoveToPositionMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNPXMoveToPositionMm, onMsgNPXMoveToPositionMm)

    CMsgNPXMoveToPositionMm() = default;
    CMsgNPXMoveToPositionMm(float mm, std::int32_t behavior) : m_mm(mm), m_behavior(behavior) {}

    float getMm() const { return m_mm; }
    std::int32_t getBehavior() const { return m_behavior; }

private:
    float m_mm = 0;
    std::int32_t m_behavior = 0;
};

} // namespace NPXI
