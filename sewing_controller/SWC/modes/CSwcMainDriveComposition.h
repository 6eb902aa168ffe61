#pragma once
// The main-drive strategy the core creates: it obtains the upper-shaft control of the sewing mode,
// gives it the mode's start and run conditions and the speed restriction, enables and disables
// starting, answers the main-shaft drive's request before a start for the core, reports the
// shaft's start and stop to the core and hands stop and fading requests to its fade-and-break
// controller. Every operation that needs the control does nothing while there is none.
// Thread: the sewing-controller manager's (it is built there; its receivers and the fade-and-break
// controller bind to it, and the control calls back on it). Owned by the sewing controller.
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/USCI/IUpperShaftControlCB.h"
#include "sewing_controller/SWC/modes/CSwcMainDrive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace USCI {
class IUpperShaftControl;
}

namespace SWC {

class CSwcFadeAndBreakController;

class CSwcMainDriveComposition
    : public CSwcMainDrive,
      public USCI::IUpperShaftControlCB,
      public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
      public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    // Built on the sewing-controller manager's thread; makes the fade-and-break controller there.
    explicit CSwcMainDriveComposition(ISewingController* aController);
    // Deactivates the receiver, releases a control the manager still holds for its thread (see
    // NOTE 1 of the .cpp) and deletes the fade-and-break controller.
    ~CSwcMainDriveComposition() override;

    // Confirms the open start request; the text is not used.
    void doConfirmReadyForStart(const std::string& aText) override;
    void doDisableStart() override;
    void doEnableStart() override;
    // Starts the fade-and-break controller's statechart.
    bool doStartBehavior() override;
    // The drive waits for this strategy's confirmation before each start, until unregistered.
    void doRegisterImmediatelyBeforeStart() override;
    void doUnregisterImmediatelyBeforeStart() override;
    void doRegisterMainDriveForZRL() override { registerMainDrive(2); }
    void doRegisterMainDriveForZRLFreeHandSewing() override { registerMainDrive(0); }
    void doRegisterMainDriveForRegularSewing() override { registerMainDrive(0); }
    void doReleaseBreakAtBottom() override;
    void doReleaseBreakAtPreselected() override;
    void doReleaseBreakAtTop() override;
    void doReleaseCancelFading() override;
    void doReleaseStartFading() override;
    void doReleaseStopPositionReached() override;
    void doRevokeAllRestrictions() override;
    void doRevokeConditions() override {}
    // The stored start and run conditions go back to the control.
    void doRevokeConditionsForThreadlessSitchingMode() override;
    // 2147483647: no restriction.
    void doRevokeSpeedRestriction() override;
    void doSetConditionsForZRLMode() override { setConditionsForMode("SWC_ZRLMode"); }
    void doSetConditionsForFreeHandSewingMode() override { setConditionsForMode("SWC_ZRLMode"); }
    void doSetConditionsForServiceBalanceAdjustmentMode() override
    {
        setConditionsForMode("SWC_ServiceBalanceAdjustmentMode");
    }
    void doSetConditionsForSewingMode() override { setConditionsForMode("SWC_SewingMode"); }
    // "SWC_PunchingMode" as start and run condition; the stored conditions stay.
    void doSetConditionsForThreadlessStitchingMode() override;
    // aSpeed in rpm.
    void doSetSpeedRestriction(std::int32_t aSpeed) override;
    void doUnregisterMainDrive() override;
    // The composition keeps no stop controller: false.
    bool setSwcZRLStopController() override { return false; }

    // The control's reports.
    void onStarted() override;
    void onStopped(bool aSoftStop) override;
    // The drive's request: the core decides (notifyImmediatelyBeforeStart).
    void onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart* aMessage) override;
    void onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed* aMessage) override;

    // 0 regular and free-hand sewing, 2 the stitch regulator. Without a control manager, or when
    // it refuses (a control exists already), the strategy stays without a control.
    void registerMainDrive(std::int32_t aKind);

    USCI::IUpperShaftControl* getItsIUpperShaftControl() const { return itsIUpperShaftControl; }
    CSwcFadeAndBreakController* getItsCSwcFadeAndBreakController() const { return myFadeAndBreakController; }
    const std::string& getStartCondition() const { return myStartCondition; }
    const std::string& getRunCondition() const { return myRunCondition; }

private:
    void setConditionsForMode(const char* aMode);
    void giveConditions(const std::string& aStart, const std::string& aRun);
    void forgetControl();

    std::string myRunCondition = "none";
    std::string myStartCondition = "none";
    std::vector<ASwcObject*> myOwnedObjects;
    CSwcFadeAndBreakController* myFadeAndBreakController = nullptr;
    USCI::IUpperShaftControl* itsIUpperShaftControl = nullptr;
    FwThread* myThread = nullptr;
};

} // namespace SWC
