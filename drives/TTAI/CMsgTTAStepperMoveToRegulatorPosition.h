#pragma once
// Moves the tension stepper to the regulator position. Built by class name; received by the
// thread-tension handler on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace TTAI {

class CMsgTTAStepperMoveToRegulatorPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTAStepperMoveToRegulatorPosition, onMsgTTAStepperMoveToRegulatorPosition)

    CMsgTTAStepperMoveToRegulatorPosition() = default;
};

} // namespace TTAI
