#pragma once
// The mode controller of the machine controller: the operations by which a component asks for a
// run mode, locks the run mode, or ends the system. Implemented by the machine controller's mode
// controller, which runs them on the machine controller's thread. Owned by the
// machine-controller manager.
#include <cstdint>

namespace MACI {

class IMachineController {
public:
    virtual ~IMachineController() = default;

    // False adds a pending lock against run-mode changes, true removes one.
    virtual void allowChangeRunMode(bool allowed) = 0;
    virtual void enterEmbroideryMode() = 0;
    virtual void enterPreviousMode() = 0;
    virtual void enterPreviousRunMode() = 0;
    virtual void enterProductionTestMode(std::int32_t subMode) = 0;
    virtual void enterServiceMode(std::int32_t subMode) = 0;
    virtual void enterSetupMode(std::int32_t subMode) = 0;
    virtual void enterSewingMode() = 0;
    virtual void enterStitchRegulatorMode(std::int32_t subMode) = 0;
    virtual void enterUICalibrationMode() = 0;
    virtual void terminateSystem() = 0;
};

} // namespace MACI
