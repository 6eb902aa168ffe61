#pragma once
// Moves the presser foot to a height in millimetres. Sent by the presser-foot script commands;
// received by the pressure control on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace PFPI {

class CMsgPFPStepperMoveToPositionMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFPStepperMoveToPositionMm, onMsgPFPStepperMoveToPositionMm)

    CMsgPFPStepperMoveToPositionMm() = default;
    explicit CMsgPFPStepperMoveToPositionMm(double positionMm) : m_positionMm(positionMm) {}

    double getPositionMm() const { return m_positionMm; }

private:
    double m_positionMm = 0;
};

} // namespace PFPI
