/*
 * Turns each step of a sewing mode into a call on the controller, with regular sewing as the
 * default behaviour. Registering the drive and revoking the conditions frame the working state,
 * while starting and stopping frame the whole mode. A refusal by the controller goes to the
 * exception manager and does not undo the step.
 */
#include "sewing_controller/SWC/modes/CSwcMode.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/EXMI/CSWC_UnsuportedFunction.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

namespace {

// Leaving sewing for this run mode exports the combination.
constexpr std::int32_t kRunModeEmbroidery = SYMI::eEmbroidery;

} // namespace

CSwcMode::CSwcMode(CStitchManager* aStitchManager, ISewingController* aController)
    : myStitchManager(aStitchManager), myController(aController)
{
}

CSwcMode::~CSwcMode() = default;

void CSwcMode::reportFailure(const std::string& aText)
{
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CSWC_UnsuportedFunction(aText, 1));
    }
}

void CSwcMode::doEnterWorking()
{
    TCSI_ASSERT(hasController());
    controller().registerMainDriveForRegularSewing();
}

void CSwcMode::doExitWorking()
{
    TCSI_ASSERT(hasController());
    controller().revokeConditions();
}

void CSwcMode::doSetConditions()
{
    TCSI_ASSERT(hasController());
    controller().setConditionsForSewingMode();
}

void CSwcMode::doStartMode()
{
    TCSI_ASSERT(hasController());
    if (!controller().prepareSewingMode()) {
        reportFailure("CSwcMode::doStartMode() failed ");
    }
}

void CSwcMode::doStopMode(std::int32_t aRunMode)
{
    TCSI_ASSERT(hasController());
    // A refusal is only reported; editing, export and the bus permission below are still wound up.
    if (!controller().unregisterSewingWorker()) {
        reportFailure("CSwcMode::doStopMode() failed ");
    }
    myStitchManager->quitEditing();
    // With aRunMode 1 editing ends and the combination is exported; with 8 only editing ends.
    // quitEditing runs first in both cases.
    if (aRunMode == kRunModeEmbroidery) {
        myStitchManager->exportCombination(false);
    }
    controller().setMsgBusAllowed(false);
}

void CSwcMode::doUnregister()
{
    TCSI_ASSERT(hasController());
    controller().unregisterMainDrive();
}

} // namespace SWC
