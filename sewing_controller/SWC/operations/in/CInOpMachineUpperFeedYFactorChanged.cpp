/*
 * The report serves only as a trigger; its value is not read here.
 */
#include "sewing_controller/SWC/operations/in/CInOpMachineUpperFeedYFactorChanged.h"

#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

void CInOpMachineUpperFeedYFactorChanged::notifyChange(const PARI::ParameterConstPtr&)
{
    controller().applyUpperFeedYFactor();
}

} // namespace SWC
