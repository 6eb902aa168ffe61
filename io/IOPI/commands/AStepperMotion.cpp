#include "io/IOPI/commands/AStepperMotion.h"

#include "messaging/TCSI/assertionFailed.h"

namespace IOPI {

AStepperMotion::AStepperMotion(FwThread* thread) : FwReactive(thread, false) {}

// The event leaves the thread's queue with this object (FwReactive's destructor takes out the
// queued events that are not deleted after consumption).
AStepperMotion::~AStepperMotion() = default;

void AStepperMotion::postMotionEvent()
{
    TCSI_ASSERT(send(&m_event));
}

std::int32_t AStepperMotion::onWorking(std::int32_t eventId)
{
    if (static_cast<std::int16_t>(eventId) != evIOPIOnStepperMotorInterrupt::kId) {
        return kNotConsumed;
    }
    onMotionEvent();
    return kConsumed;
}

} // namespace IOPI
