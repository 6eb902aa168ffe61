#include "sewing_controller/SWC/CSwcModeServiceBalanceAdjustmentSewing.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

void CSwcModeServiceBalanceAdjustmentSewing::doSetConditions()
{
    TCSI_ASSERT(hasController());
    controller().setConditionsForServiceBalanceAdjustmentMode();
}

} // namespace SWC
