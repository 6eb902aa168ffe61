#pragma once
// Calibrates the presser-foot stepper: Immediate true starts at once, false (also when absent from
// the input) waits for the main-shaft window "PFP_Clearance". Built by class name; the sender always
// sends false. Received by the pressure control on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace PFPI {

class CMsgPFPStepperCalibrate : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFPStepperCalibrate, onMsgPFPStepperCalibrate)

    CMsgPFPStepperCalibrate() = default;

    bool isImmediate() const { return m_immediate; }

private:
    bool m_immediate = false;
};

} // namespace PFPI
