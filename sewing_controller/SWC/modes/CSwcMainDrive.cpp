/*
 * Supplies the base behaviour behind the main-drive strategy. Operations that need a real drive
 * end in stop(), which names the operation in the trace and does not return. The notify methods
 * are complete here: they forward to the controller, and the started and stopped reports also
 * maintain myIsRunning. A concrete strategy overrides the former and calls the latter from its
 * drive callbacks.
 */
#include "sewing_controller/SWC/modes/CSwcMainDrive.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <string>

namespace SWC {

CSwcMainDrive::CSwcMainDrive(ISewingController* aController) : myController(aController)
{
    // controller() dereferences this pointer without a further check, so every notify method
    // relies on it being set.
    TCSI_ASSERT(aController != nullptr);
}

// The controller is not owned and is left alone here.
CSwcMainDrive::~CSwcMainDrive() = default;

void CSwcMainDrive::stop(const std::string& aOperation) const
{
    // The trace has to come first because nothing after the assertion handler runs. It is also the
    // only hint to the operation, as the file and line passed below are the same for every caller.
    g_trace.line(TCSI::kTraceError, "CSwcMainDrive::" + aOperation + "  base class does nothing");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

void CSwcMainDrive::doConfirmReadyForStart(const std::string& aText)
{
    stop("doConfirmReadyForStart( " + aText + " )");
}

bool CSwcMainDrive::doStartBehavior()
{
    return false;
}

void CSwcMainDrive::doSetSpeedRestriction(std::int32_t aSpeed)
{
    // The argument becomes part of the message: a speed of 300 is traced as
    // "CSwcMainDrive::doSetSpeedRestriction( 300 )  base class does nothing".
    stop("doSetSpeedRestriction( " + std::to_string(aSpeed) + " )");
}

void CSwcMainDrive::doDisableStart()
{
    // As with the other operations that end in stop(), an override must replace this body and not
    // call it, since control would not come back.
    stop("doDisableStart()");
}

void CSwcMainDrive::doEnableStart()
{
    stop("doEnableStart()");
}

void CSwcMainDrive::doRegisterImmediatelyBeforeStart()
{
    stop("doRegisterImmediatelyBeforeStart()");
}

void CSwcMainDrive::doRegisterMainDriveForZRL()
{
    stop("doRegisterMainDriveForZRL()");
}

void CSwcMainDrive::doRegisterMainDriveForZRLFreeHandSewing()
{
    stop("doRegisterMainDriveForZRLFreeHandSewing()");
}

void CSwcMainDrive::doRegisterMainDriveForRegularSewing()
{
    stop("doRegisterMainDriveForRegularSewing()");
}

void CSwcMainDrive::doReleaseBreakAtBottom()
{
    stop("doReleaseBreakAtBottom()");
}

void CSwcMainDrive::doReleaseBreakAtPreselected()
{
    stop("doReleaseBreakAtPreselected()");
}

void CSwcMainDrive::doReleaseBreakAtTop()
{
    stop("doReleaseBreakAtTop()");
}

void CSwcMainDrive::doReleaseCancelFading()
{
    stop("doReleaseCancelFading()");
}

void CSwcMainDrive::doReleaseStartFading()
{
    stop("doReleaseStartFading()");
}

void CSwcMainDrive::doReleaseStopPositionReached()
{
    stop("doReleaseStopPositionReached()");
}

void CSwcMainDrive::doRevokeAllRestrictions()
{
    stop("doRevokeAllRestrictions()");
}

void CSwcMainDrive::doRevokeConditions()
{
    stop("doRevokeConditions()");
}

void CSwcMainDrive::doRevokeConditionsForThreadlessSitchingMode()
{
    stop("doRevokeConditionsForThreadlessSitchingMode()");
}

void CSwcMainDrive::doRevokeSpeedRestriction()
{
    stop("doRevokeSpeedRestriction()");
}

void CSwcMainDrive::doSetConditionsForZRLMode()
{
    stop("doSetConditionsForZRLMode()");
}

void CSwcMainDrive::doSetConditionsForFreeHandSewingMode()
{
    stop("doSetConditionsForFreeHandSewingMode()");
}

void CSwcMainDrive::doSetConditionsForServiceBalanceAdjustmentMode()
{
    stop("doSetConditionsForServiceBalanceAdjustmentMode()");
}

void CSwcMainDrive::doSetConditionsForSewingMode()
{
    stop("doSetConditionsForSewingMode()");
}

void CSwcMainDrive::doSetConditionsForThreadlessStitchingMode()
{
    stop("doSetConditionsForThreadlessStitchingMode()");
}

void CSwcMainDrive::doUnregisterImmediatelyBeforeStart()
{
    stop("doUnregisterImmediatelyBeforeStart()");
}

void CSwcMainDrive::doUnregisterMainDrive()
{
    stop("doUnregisterMainDrive()");
}

bool CSwcMainDrive::isMainDriveRunning()
{
    return myIsRunning;
}

void CSwcMainDrive::notifyImmediatelyBeforeStart(std::int32_t aValue)
{
    controller().notifyImmediatelyBeforeStart(aValue);
}

void CSwcMainDrive::notifyImmediatelyBeforeStartFailed(std::int32_t aValue)
{
    controller().notifyImmediatelyBeforeStartFailed(aValue);
}

void CSwcMainDrive::notifyMainDriveStarted()
{
    // The flag changes before the report, so a controller that asks isMainDriveRunning() while
    // handling it already gets true.
    myIsRunning = true;
    controller().notifyMachineStarted();
}

void CSwcMainDrive::notifyMainDriveStopped()
{
    // There is no check that the drive was running: a strategy that reports a stop on
    // unregistering an idle drive still causes a stopped report to the controller.
    myIsRunning = false;
    controller().notifyMachineStopped();
}

bool CSwcMainDrive::setSwcZRLStopController()
{
    // No return value is needed because stop() is declared noreturn; without that attribute this
    // function would run off its end.
    stop("setSwcZRLStopController()");
}

bool CSwcMainDrive::resetSwcZRLStopController()
{
    return false;
}

} // namespace SWC
