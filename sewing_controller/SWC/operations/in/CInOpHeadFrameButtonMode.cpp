/*
 * Hands the reported whole number to the controller as the button mode; a report without a scalar
 * value is dropped.
 */
#include "sewing_controller/SWC/operations/in/CInOpHeadFrameButtonMode.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpHeadFrameButtonMode::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    // Passed in as true and not read after the call.
    bool taken = true;
    controller().setHeadFrameButtonMode(swcparam::valueOf(aParameter)->getLong(), taken);
}

} // namespace SWC
