#pragma once
// Aborts the tension stepper's commands and calibrates it again. Built by class name; received by
// the thread-tension handler on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace TTAI {

class CMsgTTAStepperCalibrate : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTAStepperCalibrate, onMsgTTAStepperCalibrate)

    CMsgTTAStepperCalibrate() = default;
};

} // namespace TTAI
