#include "sewing_controller/SWC/modes/CSwcMainDriveComposition.h"

#include "drives/USCI/IUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlMGR.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/modes/CSwcFadeAndBreakController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

constexpr std::uint16_t kKvdThreadlessStitching = 440; // KVD_THREADLESS_STITCHING
constexpr const char* kPunchingMode = "SWC_PunchingMode";

bool isThreadlessStitching()
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(kKvdThreadlessStitching);
    return swcparam::hasValue(published) && swcparam::valueOf(published)->isScalar() &&
           swcparam::valueOf(published)->getBool();
}

} // namespace

CSwcMainDriveComposition::CSwcMainDriveComposition(ISewingController* aController) : CSwcMainDrive(aController)
{
    myThread = FwThread::findByOsThreadId(FwOsServiceFactory::instance().getCurrentThreadId());
    TCSI_ASSERT(myThread != nullptr);
    myFadeAndBreakController = new CSwcFadeAndBreakController(myThread);
    TCSI_ASSERT(myFadeAndBreakController != nullptr);
    myOwnedObjects.push_back(myFadeAndBreakController);
}

CSwcMainDriveComposition::~CSwcMainDriveComposition()
{
    CMsgUMSImmediatelyBeforeStartReceiver::deactivate();
    // See NOTE 1.
    USCI::IUpperShaftControlMGR* manager = USCI::IUpperShaftControlMGR::getInstance();
    USCI::IUpperShaftControl* held = manager != nullptr ? manager->getControl(myThread) : nullptr;
    if (held != nullptr) {
        held->unregisterStartedCB(this);
        held->unregisterStoppedCB(this);
        manager->releaseControl(myThread);
    }
    deleteOwnedObjects(myOwnedObjects);
    myFadeAndBreakController = nullptr;
}

void CSwcMainDriveComposition::doConfirmReadyForStart(const std::string&)
{
    confirm();
}

void CSwcMainDriveComposition::doDisableStart()
{
    if (itsIUpperShaftControl != nullptr) {
        itsIUpperShaftControl->disableStart();
    }
}

void CSwcMainDriveComposition::doEnableStart()
{
    if (itsIUpperShaftControl != nullptr) {
        itsIUpperShaftControl->enableStart();
    }
}

bool CSwcMainDriveComposition::doStartBehavior()
{
    return myFadeAndBreakController->startBehavior();
}

void CSwcMainDriveComposition::doRegisterImmediatelyBeforeStart()
{
    activate();
}

void CSwcMainDriveComposition::doUnregisterImmediatelyBeforeStart()
{
    deactivate();
}

void CSwcMainDriveComposition::doReleaseBreakAtBottom()
{
    myFadeAndBreakController->releaseBreakAtBottom();
}

void CSwcMainDriveComposition::doReleaseBreakAtPreselected()
{
    myFadeAndBreakController->releaseBreakAtPreselected();
}

void CSwcMainDriveComposition::doReleaseBreakAtTop()
{
    myFadeAndBreakController->releaseBreakAtTop();
}

void CSwcMainDriveComposition::doReleaseCancelFading()
{
    myFadeAndBreakController->releaseCancelFading();
}

void CSwcMainDriveComposition::doReleaseStartFading()
{
    myFadeAndBreakController->releaseStartFading();
}

void CSwcMainDriveComposition::doReleaseStopPositionReached()
{
    myFadeAndBreakController->releaseStopPositionReached();
}

void CSwcMainDriveComposition::doRevokeAllRestrictions()
{
    doEnableStart();
    doRevokeSpeedRestriction();
}

void CSwcMainDriveComposition::doRevokeConditionsForThreadlessSitchingMode()
{
    if (itsIUpperShaftControl != nullptr) {
        giveConditions(myStartCondition, myRunCondition);
    }
}

void CSwcMainDriveComposition::doRevokeSpeedRestriction()
{
    if (itsIUpperShaftControl != nullptr) {
        itsIUpperShaftControl->setMaxSpeed(USCI::IUpperShaftControl::kNoSpeedLimit);
    }
}

void CSwcMainDriveComposition::doSetConditionsForThreadlessStitchingMode()
{
    if (itsIUpperShaftControl != nullptr) {
        giveConditions(kPunchingMode, kPunchingMode);
    }
}

void CSwcMainDriveComposition::doSetSpeedRestriction(std::int32_t aSpeed)
{
    if (itsIUpperShaftControl != nullptr) {
        itsIUpperShaftControl->setMaxSpeed(static_cast<std::uint32_t>(aSpeed));
    }
}

void CSwcMainDriveComposition::setConditionsForMode(const char* aMode)
{
    if (itsIUpperShaftControl == nullptr) {
        return;
    }
    if (isThreadlessStitching()) {
        doSetConditionsForThreadlessStitchingMode();
        return;
    }
    myStartCondition = aMode;
    myRunCondition = aMode;
    giveConditions(myStartCondition, myRunCondition);
}

void CSwcMainDriveComposition::giveConditions(const std::string& aStart, const std::string& aRun)
{
    itsIUpperShaftControl->setStartCondition(aStart);
    itsIUpperShaftControl->setRunCondition(aRun);
}

void CSwcMainDriveComposition::registerMainDrive(std::int32_t aKind)
{
    USCI::IUpperShaftControlMGR* manager = USCI::IUpperShaftControlMGR::getInstance();
    if (manager == nullptr) {
        return;
    }
    if (itsIUpperShaftControl != nullptr) {
        // See NOTE 2.
        g_trace.line(TCSI::kTraceWarning,
                     "CSwcMainDriveComposition::registerMainDrive( " + std::to_string(aKind) +
                         " )  a control is registered already ---> the strategy is left without one");
        forgetControl();
    }
    itsIUpperShaftControl = manager->createControl(aKind, myThread);
    if (itsIUpperShaftControl == nullptr) {
        return;
    }
    myFadeAndBreakController->setItsIUpperShaftControl(itsIUpperShaftControl);
    itsIUpperShaftControl->registerStartedCB(this);
    itsIUpperShaftControl->registerStoppedCB(this);
}

void CSwcMainDriveComposition::forgetControl()
{
    itsIUpperShaftControl->unregisterStartedCB(this);
    itsIUpperShaftControl->unregisterStoppedCB(this);
    myFadeAndBreakController->setItsIUpperShaftControl(nullptr);
    itsIUpperShaftControl = nullptr;
}

void CSwcMainDriveComposition::doUnregisterMainDrive()
{
    if (itsIUpperShaftControl == nullptr) {
        return;
    }
    notifyMainDriveStopped();
    doRevokeAllRestrictions();
    forgetControl();
    if (USCI::IUpperShaftControlMGR* manager = USCI::IUpperShaftControlMGR::getInstance()) {
        manager->releaseControl(myThread);
    }
}

void CSwcMainDriveComposition::onStarted()
{
    notifyMainDriveStarted();
}

void CSwcMainDriveComposition::onStopped(bool)
{
    notifyMainDriveStopped();
}

void CSwcMainDriveComposition::onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart*)
{
    notifyImmediatelyBeforeStart(0);
}

void CSwcMainDriveComposition::onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed*)
{
    notifyImmediatelyBeforeStartFailed(0);
}

} // namespace SWC

// NOTE 1: the control belongs to the upper-shaft control manager, which deletes it on release.
// The core unregisters the main drive (releasing the control) when sewing is left. A strategy
// deleted while the manager still holds the control of its thread (it never unregistered, or a
// second registration made it forget the control) withdraws its callbacks from that control and
// releases it, so that no control is left calling a deleted strategy.
//
// NOTE 2: a second registration without unregistering leaves the strategy without a control, as
// the control manager hands out only one control at a time and refuses the second request. The
// strategy first withdraws from the control it holds, so that the manager's control never calls
// back into a strategy that has forgotten it, and says so in a Warning. The control stays with
// the manager (it is released by doUnregisterMainDrive's path only).
