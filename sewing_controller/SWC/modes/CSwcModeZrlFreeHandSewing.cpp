#include "sewing_controller/SWC/CSwcModeZrlFreeHandSewing.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

void CSwcModeZrlFreeHandSewing::doEnterWorking()
{
    TCSI_ASSERT(hasController());
    controller().registerMainDriveForZRLFreeHandSewing();
}

void CSwcModeZrlFreeHandSewing::doSetConditions()
{
    TCSI_ASSERT(hasController());
    controller().setConditionsForFreeHandSewingMode();
}

void CSwcModeZrlFreeHandSewing::doStartMode()
{
    TCSI_ASSERT(hasController());
    if (!controller().prepareZRLFreeHandSewingMode()) {
        reportFailure("CSwcModeZrlFreeHandSewing::doStartMode() failed ");
    }
}

} // namespace SWC
