/*
 * Passes the regulator's drive registration, run conditions and preparation on to the sewing
 * controller, asserting its presence each time. Of the three calls only the preparation can
 * refuse, which is reported as a failure.
 */
#include "sewing_controller/SWC/modes/CSwcModeZrlSewing.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

void CSwcModeZrlSewing::doEnterWorking()
{
    TCSI_ASSERT(hasController());
    controller().registerMainDriveForZRL();
}

void CSwcModeZrlSewing::doSetConditions()
{
    TCSI_ASSERT(hasController());
    controller().setConditionsForZRLMode();
}

void CSwcModeZrlSewing::doStartMode()
{
    TCSI_ASSERT(hasController());
    if (!controller().prepareZRLSewingMode()) {
        reportFailure("CSwcModeZrlSewing::doStartMode() failed ");
    }
}

} // namespace SWC
