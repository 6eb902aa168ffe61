#pragma once
// The developer test sub-application: a tool window beside the machine screen (when the window
// manager offers a tool parent) from which a developer changes the run mode, ends the system,
// starts the touch calibration, raises a test exception, sends a burst of violated conditions and
// reads and changes any parameter. Window or not, it announces the display contrast and brightness
// at start and answers their change requests. No run mode chooses it: the
// main application makes it as its first thing and it lives beside the run-mode sub-applications.
// Thread: the UI thread (made there: its change requests are delivered there). Owned by the main
// application; its things (run-mode changer, calibration action, action delegator) end with its
// terminate step, and it deletes the delegator, whose statechart has ended by then.
#include "io/VFM/VirtualFunctionCodes.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUISubApp.h"

#include <cstdint>

namespace UICUtil {
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICTalix0 {

class CUIActionCalibrateTouch;
class CUIChangeRunMode;
class CUISubAppTest_started;

class CUISubAppTest : public UICI::IUISubApp,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    // KVD_DISPLAY_CONTRAST and KVD_DISPLAY_BRIGHTNESS with their factory values and ranges.
    static constexpr std::uint16_t kContrast = 74;
    static constexpr std::int32_t kContrastDefault = 38;
    static constexpr std::int32_t kContrastMin = 20;
    static constexpr std::int32_t kContrastMax = 70;
    static constexpr std::uint16_t kBrightness = 75;
    static constexpr std::int32_t kBrightnessDefault = 80;
    static constexpr std::int32_t kBrightnessMin = 20;
    static constexpr std::int32_t kBrightnessMax = 100;
    // The virtual function that runs the developer's command script, and the script.
    static constexpr int kTestCommandsKey = VFM::eFunctionTutorial;
    static constexpr const char* kTestCommandsScript = "TestCommands.xml";
    // The refresh of the window's parameter rows while started.
    static constexpr std::int32_t kRefreshMs = 500;
    static constexpr std::int32_t kRefreshTimeout = 1;

    // Bound to the thread (null: the one given to startOnThread later).
    explicit CUISubAppTest(FwThread* thread);
    // Ends the things that the terminate step did not end, and deletes the delegator.
    ~CUISubAppTest() override;

    // The one test sub-application (set by create); null before and after.
    static CUISubAppTest* getInstance() { return s_instance; }

    // ---- the thing tree ----
    // Makes its things: the run-mode changer, the calibration action, the action delegator.
    bool create() override;
    bool resolveRelations() override;
    // Builds the test window into the tool parent when there is one, then initialises.
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;

    // ---- the statechart's steps ----
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool startBehavior() override;

    const char* getHandlerName() const override { return "UISubAppTest"; }
    // Answers the contrast and brightness requests with a notification of the clamped value.
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;

    // Writes the last announced values of the dictionary's parameters into the window's rows;
    // nothing without a window or while its parameter list is hidden.
    void refreshParameterRows();

    CUIActionCalibrateTouch* getCalibrateTouchAction() const { return m_calibrateTouch; }
    CUIChangeRunMode* getChangeRunMode() const { return m_changeRunMode; }
    // ---- for tests ----
    UICUtil::CUIVFMActionDelegator* getActionDelegator() const { return m_actionDelegator; }

private:
    friend class CUISubAppTest_started;

    // A parameter of the id with the factory value and range and, when given, the TEMP value.
    static PARI::ParameterPtr makeDisplayParameter(std::uint16_t id, const PARI::VariantConstPtr& temp);

    static inline CUISubAppTest* s_instance = nullptr;

    CUIActionCalibrateTouch* m_calibrateTouch = nullptr;
    UICUtil::CUIVFMActionDelegator* m_actionDelegator = nullptr;
    CUIChangeRunMode* m_changeRunMode = nullptr;
};

} // namespace UICTalix0
