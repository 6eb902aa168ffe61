#pragma once
// Moves the presser-foot stepper to a position in steps. Sent by the presser-foot script commands;
// received by the pressure control on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace PFPI {

class CMsgPFPStepperMoveToPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFPStepperMoveToPosition, onMsgPFPStepperMoveToPosition)

    CMsgPFPStepperMoveToPosition() = default;
    explicit CMsgPFPStepperMoveToPosition(std::int32_t positionSteps) : m_positionSteps(positionSteps) {}

    std::int32_t getPositionSteps() const { return m_positionSteps; }

private:
    std::int32_t m_positionSteps = 0;
};

} // namespace PFPI
