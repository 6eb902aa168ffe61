#pragma once
// The product's service sub-application, serving the run modes "Service" and "ProductionTest":
// the service package's sub-application with this product's service and production-test windows
// (one shown per run mode) and a touch calibration of its own. It binds no keys.
// Thread: the UI thread (made there: its parameter service receives there). Owned by the main
// application; the windows are deleted by terminateThings, the calibration action ends with the
// things.
#include "framework/SYMI/RunModes.h"
#include "ui/UICSrc/CUICSrcApp.h"

#include <cstdint>

namespace UICTalix0 {

class CUIActionCalibrateTouch;
class CUIWinPTPAM;
class CUIWinService;

class CUISubAppService : public UICSrc::CUICSrcApp {
public:
    static constexpr std::int32_t kServiceRunMode = SYMI::eService;
    static constexpr std::int32_t kProductionTestRunMode = SYMI::eProductionTest;
    // The production test's sub-mode when the run mode comes without one.
    static constexpr std::int32_t kDefaultProductionTestSubMode = 2;

    // Bound to the thread (null: the UI thread given to startOnThread later).
    explicit CUISubAppService(FwThread* thread);
    // Deletes the windows that terminateThings did not.
    ~CUISubAppService() override;

    // The windows and the calibration action, then the base's objects; true only when the base's
    // create and then the things' create succeed.
    bool create() override;
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void terminateThings() override;
    // Shows the window of the run mode and gives the sub-mode model the sub-mode; then the base's.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    CUIWinService* getServiceWindow() const { return m_winService; }
    CUIWinPTPAM* getProductionTestWindow() const { return m_winPTPAM; }
    CUIActionCalibrateTouch* getCalibrateTouchAction() const { return m_calibrateTouch; }

private:
    void deleteWindows();

    CUIActionCalibrateTouch* m_calibrateTouch = nullptr;
    CUIWinPTPAM* m_winPTPAM = nullptr;
    CUIWinService* m_winService = nullptr;
};

} // namespace UICTalix0
