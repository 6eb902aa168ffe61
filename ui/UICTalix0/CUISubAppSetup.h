#pragma once
// The product's setup sub-application, serving the run modes "Setup" and "UICalibration": the
// setup package's sub-application with this product's setup window, its touch calibration and
// its key bindings (previous run mode, sewing, home). In "UICalibration" it runs the touch
// calibration instead of showing the window.
// Thread: the UI thread (made there: its parameter service receives there). Owned by the main
// application; the window is deleted by terminateThings, the calibration action ends with the
// things.
#include "framework/SYMI/RunModes.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "ui/UICStp/CUICStpApp.h"

#include <cstdint>

namespace UICTalix0 {

class CUIActionCalibrateTouch;
class CUIWinSetup;

class CUISubAppSetup : public UICStp::CUICStpApp {
public:
    static constexpr std::int32_t kSewingRunMode = SYMI::eSewing;
    // The run mode that runs the touch calibration.
    static constexpr std::int32_t kCalibrationRunMode = SYMI::eUICalibration;
    // The machine keys it binds: previous run mode, sewing, home.
    static constexpr int kKeyBack = VFM::eFunctionSetup;
    static constexpr int kKeySewing = VFM::eFunctionSewing;
    static constexpr int kKeyHome = VFM::eFunctionHome;

    // Bound to the thread (null: the UI thread given to startOnThread later).
    explicit CUISubAppSetup(FwThread* thread);
    // Deletes a window that terminateThings did not.
    ~CUISubAppSetup() override;

    // The base's objects, the setup window and the calibration action; then the things' create.
    bool create() override;
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void terminateThings() override;
    // The base's preparation; then the touch calibration in "UICalibration", else the window.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    CUIWinSetup* getWindow() const { return m_window; }
    CUIActionCalibrateTouch* getCalibrateTouchAction() const { return m_calibrateTouch; }

private:
    CUIActionCalibrateTouch* m_calibrateTouch = nullptr;
    CUIWinSetup* m_window = nullptr;
};

} // namespace UICTalix0
