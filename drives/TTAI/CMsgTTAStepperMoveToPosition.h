#pragma once
// Moves the tension stepper to a position in steps. Sent by the tension script commands; received by
// the thread-tension handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace TTAI {

class CMsgTTAStepperMoveToPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTAStepperMoveToPosition, onMsgTTAStepperMoveToPosition)

    CMsgTTAStepperMoveToPosition() = default;
    explicit CMsgTTAStepperMoveToPosition(std::int32_t positionSteps) : m_positionSteps(positionSteps) {}

    std::int32_t getPositionSteps() const { return m_positionSteps; }

private:
    std::int32_t m_positionSteps = 0;
};

} // namespace TTAI
