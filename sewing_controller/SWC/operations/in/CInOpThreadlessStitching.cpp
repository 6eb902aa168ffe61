/*
 * Turns a boolean parameter into one of two calls on the controller, set or revoke, and writes no
 * control link itself.
 */
#include "sewing_controller/SWC/operations/in/CInOpThreadlessStitching.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpThreadlessStitching::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    // A report without a value must not count as false, since that would revoke the conditions.
    if (!swcparam::hasValue(aParameter)) {
        return;
    }
    if (inop::boolOf(aParameter, false)) {
        controller().setConditionsForThreadlessStitchingMode();
    } else {
        controller().revokeConditionsForThreadlessStitchingMode();
    }
}

} // namespace SWC
