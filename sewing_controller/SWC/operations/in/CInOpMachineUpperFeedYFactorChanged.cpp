#include "sewing_controller/SWC/CInOpMachineUpperFeedYFactorChanged.h"

#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

void CInOpMachineUpperFeedYFactorChanged::notifyChange(const PARI::ParameterConstPtr&)
{
    controller().applyUpperFeedYFactor();
}

} // namespace SWC
