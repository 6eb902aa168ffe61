#pragma once
// The main-drive strategy the core creates: the sewing controller's voice in the main shaft's
// start permission. Activated, its immediately-before-start receiver makes the drive wait for the
// core before every start; the core's confirmation answers the open request.
// FIXME: the upper-shaft control's conditions, restrictions and registrations and the
// fade-and-break controller come with the strategy's own issue; until then those operations do
// nothing.
// Thread: the sewing-controller manager's (the receiver is bound to it). Owned by the sewing
// controller.
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "sewing_controller/SWC/CSwcMainDrive.h"

#include <cstdint>
#include <string>

namespace SWC {

class CSwcMainDriveComposition : public CSwcMainDrive,
                                 public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
public:
    explicit CSwcMainDriveComposition(ISewingController* aController);
    // Deactivates the receiver.
    ~CSwcMainDriveComposition() override;

    // Confirms the open start request; the text is not used.
    void doConfirmReadyForStart(const std::string& aText) override;
    void doDisableStart() override {}
    void doEnableStart() override {}
    bool doStartBehavior() override { return true; }
    // The drive waits for this strategy's confirmation before each start, until unregistered.
    void doRegisterImmediatelyBeforeStart() override;
    void doUnregisterImmediatelyBeforeStart() override;
    void doRegisterMainDriveForZRL() override { registerMainDrive(2); }
    void doRegisterMainDriveForZRLFreeHandSewing() override { registerMainDrive(0); }
    void doRegisterMainDriveForRegularSewing() override { registerMainDrive(0); }
    void doReleaseBreakAtBottom() override {}
    void doReleaseBreakAtPreselected() override {}
    void doReleaseBreakAtTop() override {}
    void doReleaseCancelFading() override {}
    void doReleaseStartFading() override {}
    void doReleaseStopPositionReached() override {}
    void doRevokeAllRestrictions() override
    {
        doEnableStart();
        doRevokeSpeedRestriction();
    }
    void doRevokeConditions() override {}
    void doRevokeConditionsForThreadlessSitchingMode() override {}
    void doRevokeSpeedRestriction() override {}
    void doSetConditionsForZRLMode() override {}
    void doSetConditionsForFreeHandSewingMode() override {}
    void doSetConditionsForServiceBalanceAdjustmentMode() override {}
    void doSetConditionsForSewingMode() override {}
    void doSetConditionsForThreadlessStitchingMode() override {}
    void doSetSpeedRestriction(std::int32_t) override {}
    void doUnregisterMainDrive() override {}
    // The composition keeps no stop controller: false.
    bool setSwcZRLStopController() override { return false; }

    // The drive's request: the core decides (notifyImmediatelyBeforeStart).
    void onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart* aMessage) override;

    // 0 regular and free-hand sewing, 2 the stitch regulator.
    void registerMainDrive(std::int32_t) {}
};

} // namespace SWC
