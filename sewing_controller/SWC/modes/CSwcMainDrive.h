#pragma once
// The sewing controller's main-drive strategy as the core holds it: the core starts, stops,
// conditions and restricts the main motor only through these operations, and the strategy reports
// the shaft's start and stop back to the core. The base answers only the running state and the
// reports; every other operation is the concrete strategy's, and reaching the base's is a
// programming error (Error trace, then the assertion handler).
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>
#include <string>

namespace SWC {

class ISewingController;

class CSwcMainDrive : public ASwcObject {
public:
    // A null controller is a programming error (assertion).
    explicit CSwcMainDrive(ISewingController* aController);
    ~CSwcMainDrive() override;

    virtual void doConfirmReadyForStart(const std::string& aText);
    virtual void doDisableStart();
    virtual void doEnableStart();
    // The base has nothing to start: false.
    virtual bool doStartBehavior();
    virtual void doRegisterImmediatelyBeforeStart();
    virtual void doRegisterMainDriveForZRL();
    virtual void doRegisterMainDriveForZRLFreeHandSewing();
    virtual void doRegisterMainDriveForRegularSewing();
    virtual void doReleaseBreakAtBottom();
    virtual void doReleaseBreakAtPreselected();
    virtual void doReleaseBreakAtTop();
    virtual void doReleaseCancelFading();
    virtual void doReleaseStartFading();
    virtual void doReleaseStopPositionReached();
    virtual void doRevokeAllRestrictions();
    virtual void doRevokeConditions();
    virtual void doRevokeConditionsForThreadlessSitchingMode();
    virtual void doRevokeSpeedRestriction();
    virtual void doSetConditionsForZRLMode();
    virtual void doSetConditionsForFreeHandSewingMode();
    virtual void doSetConditionsForServiceBalanceAdjustmentMode();
    virtual void doSetConditionsForSewingMode();
    virtual void doSetConditionsForThreadlessStitchingMode();
    virtual void doSetSpeedRestriction(std::int32_t aSpeed);
    virtual void doUnregisterImmediatelyBeforeStart();
    virtual void doUnregisterMainDrive();
    // True between the machine-started and the machine-stopped report.
    virtual bool isMainDriveRunning();
    virtual void notifyImmediatelyBeforeStart(std::int32_t aValue);
    virtual void notifyImmediatelyBeforeStartFailed(std::int32_t aValue);
    // Sets running, then tells the core.
    virtual void notifyMainDriveStarted();
    // Clears running, then tells the core.
    virtual void notifyMainDriveStopped();
    virtual bool setSwcZRLStopController();
    // The base keeps no stop controller: false.
    virtual bool resetSwcZRLStopController();

protected:
    ISewingController& controller() const { return *myController; }

private:
    // Error trace with the operation's text, then the assertion handler.
    [[noreturn]] void stop(const std::string& aOperation) const;

    bool myIsRunning = false;
    ISewingController* myController;
};

} // namespace SWC
