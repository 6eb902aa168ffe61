/*
 * Runs a service mode that replaces only the base's conditions step, handing it to the sewing
 * controller after asserting one exists.
 */
#include "sewing_controller/SWC/modes/CSwcModeServiceBalanceAdjustmentSewing.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

void CSwcModeServiceBalanceAdjustmentSewing::doSetConditions()
{
    TCSI_ASSERT(hasController());
    controller().setConditionsForServiceBalanceAdjustmentMode();
}

} // namespace SWC
