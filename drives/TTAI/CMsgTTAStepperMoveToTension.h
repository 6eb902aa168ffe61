#pragma once
// Moves the tension stepper to the position of a thread tension on the scale of KVD_THREAD_TENSION
// (0.0 to 1.0). Built by class name; received by the thread-tension handler on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace TTAI {

class CMsgTTAStepperMoveToTension : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTAStepperMoveToTension, onMsgTTAStepperMoveToTension)

    CMsgTTAStepperMoveToTension() = default;
    explicit CMsgTTAStepperMoveToTension(double threadTension) : m_threadTension(threadTension) {}

    double getThreadTension() const { return m_threadTension; }

private:
    double m_threadTension = 0;
};

} // namespace TTAI
