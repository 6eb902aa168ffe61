#include "io/IOPI/points/IStepper.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

namespace IOPI {

bool IStepper::moveUntilInput(int, IDigitalInput*, IStepperMotionDoneCB*)
{
    return false;
}

bool IStepper::startMotion(IInterruptCB*)
{
    return false;
}

bool IStepper::prepareMotion(std::int32_t, std::int32_t)
{
    return false;
}

void IStepper::setRampStrategy(MMU::CRcPtr<IStepperRampStrategy>) {}

void IStepper::setStopInput(int edge, IDigitalInput*)
{
    TCSI_ASSERT(edge == kNoEdge);
}

} // namespace IOPI
