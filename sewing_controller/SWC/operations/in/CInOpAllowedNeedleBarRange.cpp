/*
 * Reports of the range and both machine transitions take one path: the controller is told to
 * update its restricted X range, and the reported value is not read here.
 */
#include "sewing_controller/SWC/operations/in/CInOpAllowedNeedleBarRange.h"

#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

void CInOpAllowedNeedleBarRange::notifyChange(const PARI::ParameterConstPtr&)
{
    controller().updateRestrictedRangeX(false);
}

void CInOpAllowedNeedleBarRange::onMachineStarted()
{
    controller().updateRestrictedRangeX(false);
}

void CInOpAllowedNeedleBarRange::onMachineStopped()
{
    controller().updateRestrictedRangeX(false);
}

// Differs from the handlers above in passing the parameter itself on.
void CInOpAllowedNeedleBarRange::applyAllowedNeedleBarRange(const PARI::ParameterConstPtr& aParameter)
{
    controller().setRestrictedRangeX(aParameter);
}

} // namespace SWC
