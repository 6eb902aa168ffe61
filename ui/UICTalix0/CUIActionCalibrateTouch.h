#pragma once
// The touch-screen calibration: a UI action with a statechart of its own that shows three
// cross-hair targets one after the other in a full-screen window, has the pointing device's touch
// control sample each, and reports a failure in a kit message window. Started by the run mode
// "UICalibration", it records its success in a parameter and returns the machine to its initial
// mode. Without a touch control (no pointing-device manager in this program) it traces a warning
// when relations are resolved and ignores being run.
// Thread: the statechart, the windows and the knob mappings belong to the UI thread; the touch
// control's answers only post events, from any thread. Counted: the thing tree holds a reference
// from create to terminate; the last release ends the statechart, and the framework deletes it.
#include "framework/statecharts/FwReactive.h"
#include "gui_kit/core/GkWindow.h"
#include "io/PDCI/ITouchCalibrationCB.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIBehavior.h"

#include <cstdint>
#include <memory>

namespace PDCI {
class ITouchControl;
} // namespace PDCI

namespace UICI {
class CUIParameters;
} // namespace UICI

namespace UICTalix0 {

// Holds the statechart's states, one class each (defined with the action).
class CUIActionCalibrateTouchStates;

class CUIActionCalibrateTouch : public FwReactive,
                                public UICI::IUIAction,
                                public PDCI::ITouchCalibrationCB,
                                public UICI::IUIBehavior,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    class CCalibrateWindow;

    // Distance of the outer targets from the screen's edges, in pixels.
    static constexpr std::int32_t kMargin = 40;
    // The parameter that records a successful calibration (SRC_CALIBRATION_PDC_DONE).
    static constexpr std::uint16_t kCalibrationDoneParameter = 273;
    // The title and text of the box that a failed calibration shows, in the current language.
    static constexpr const char* kFailedTitle = "Touch Calibration";
    static constexpr const char* kFailedText = "Calibration failed!";

    // Bound to the thread (null: named later by startOnThread).
    explicit CUIActionCalibrateTouch(FwThread* thread);
    ~CUIActionCalibrateTouch() override;

    // The owning sub-application's parameters (borrowed): with them, knobs 1 and 2 set the display
    // contrast and brightness while the calibration runs.
    void setParameters(UICI::CUIParameters* parameters) { m_parameters = parameters; }
    // Set by the setup sub-application before it runs the calibration for its run mode; cleared
    // when the calibration ends.
    void setStartedByRunMode() { m_startedByRunMode = true; }
    bool isStartedByRunMode() const { return m_startedByRunMode; }

    // ---- the action ----
    // Posts evUICPerformAction; the argument is not used.
    void execute(float argument) override;
    // The last release ends the statechart (evUICTerminate) instead of deleting.
    void destroySelf() override;

    // ---- the thing ----
    // Takes a reference on itself.
    bool create() override;
    // Confirm at once.
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Takes the touch control; always true (see the class comment).
    bool resolveRelations() override;
    bool startOnThread(FwThread* thread) override;
    void start() override {}
    // Lets go of the reference taken by create.
    void terminate() override;

    // ---- the touch control's answers (any thread) ----
    void onCalibrationDone(bool success) override;
    void onCalibrationPointDone(bool success) override;

    // ---- for tests, on the UI thread ----
    // The name of the active leaf state ("idle", "point1", ...; "" when none).
    const char* stateName() const;
    // The calibration window while the calibration runs, else null.
    CCalibrateWindow* getCalibrateWindow() const { return m_window; }

private:
    friend class CUIActionCalibrateTouch_initialized;
    friend class CUIActionCalibrateTouch_idle;
    friend class CUIActionCalibrateTouch_calibrate;
    friend class CUIActionCalibrateTouch_point1;
    friend class CUIActionCalibrateTouch_point2;
    friend class CUIActionCalibrateTouch_point3;
    friend class CUIActionCalibrateTouch_waitForConfirmation;

    // ---- the statechart's events and entry actions ----
    std::int32_t onInitialized(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onCalibrate(std::int32_t eventId);
    std::int32_t onPoint1(std::int32_t eventId);
    std::int32_t onPoint2(std::int32_t eventId);
    std::int32_t onPoint3(std::int32_t eventId);
    std::int32_t onWaitForConfirmation(std::int32_t eventId);
    void point1Entry();
    void point2Entry();
    void point3Entry();

    void post(FwEvent* event, std::int32_t line);
    // Maps the knobs, computes the targets, starts the touch control and opens the window.
    void startCalibration();
    void showTarget(std::int32_t x, std::int32_t y);
    void finish(bool ok);

    bool m_startedByRunMode = false;
    std::int32_t m_leftX = 0;
    std::int32_t m_rightX = 0;
    std::int32_t m_middleX = 0;
    std::int32_t m_topY = 0;
    std::int32_t m_middleY = 0;
    std::int32_t m_bottomY = 0;
    UICI::CUIParameters* m_parameters = nullptr;
    PDCI::ITouchControl* m_touchControl = nullptr;
    CCalibrateWindow* m_window = nullptr;
    std::unique_ptr<CUIActionCalibrateTouchStates> m_states;
};

// The full-screen window of the targets: a cross-hair, a small square and a marker picture
// around the target point. Thread: the UI thread; owned by the kit once added.
class CUIActionCalibrateTouch::CCalibrateWindow : public GkWindow {
public:
    explicit CCalibrateWindow(const GkRectangle& rect);

    void Draw() override;
    void setTarget(std::int32_t x, std::int32_t y);
    std::int32_t targetX() const { return m_targetX; }
    std::int32_t targetY() const { return m_targetY; }

private:
    std::int32_t m_targetX = -1;
    std::int32_t m_targetY = -1;
};

} // namespace UICTalix0
