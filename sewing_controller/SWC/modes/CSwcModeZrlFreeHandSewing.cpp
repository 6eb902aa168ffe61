/*
 * Turns three mode steps into sewing controller calls: main drive registration, run conditions and
 * preparation. Each step first asserts that a controller is present, and only the preparation
 * returns a result, whose refusal goes to reportFailure.
 */
#include "sewing_controller/SWC/modes/CSwcModeZrlFreeHandSewing.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"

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
