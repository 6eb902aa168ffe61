#pragma once
// The base of the UI's main application: the root of the UI thing tree, through which the UI
// manager passes the life-cycle phases and the run-mode changes. It keeps the sub-application of
// the current run mode and switches sub-applications when the run mode changes; entering the setup
// run mode suspends the current sub-application instead of de-initialising it, and leaving setup
// back to it resumes it. There is one main application in the process.
//
// Its statechart is that of IUIReactiveAndMsgHandler; while ready it also takes
// evUICIEnterRunMode (onEnterRunMode), evUICIPrepareModeChange (onPrepareModeChange) and
// evUICIStartRunMode (the start of the current sub-application's run mode), and a start request
// while started starts the current sub-application and its run mode again. A run-mode change or
// a preparation that arrives while not ready is discarded, which confirms it at once.
// Thread: the UI thread, except enterRunMode and prepareModeChange, which only post (any thread).
#include "framework/SYMI/RunModes.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"

#include <cstdint>

namespace UICI {

class IMIEMapAction;
class IUISubApp;

class IUIMainApp : public IUIReactiveAndMsgHandler {
public:
    // The main application's run mode whose entry suspends the current sub-application.
    static constexpr std::int32_t kSetupRunMode = SYMI::eSetup;

    // Bound to the UI thread (null: named later by startOnThread). A second main application is
    // a fatal error.
    explicit IUIMainApp(FwThread* thread);
    // Forgets the single instance.
    ~IUIMainApp() override;

    // The main application, or null before it is constructed.
    static IUIMainApp* getInstance();

    IUISubApp* getCurrentSubApp() const { return m_currentSubApp; }
    void setCurrentSubApp(IUISubApp* subApp) { m_currentSubApp = subApp; }

    // Post the step to the statechart; a refused post is a fatal error. The step completes when
    // every handle passed on has gone.
    virtual void enterRunMode(std::int32_t runMode, std::int32_t subMode, CUIConfirmationTokenHandle handle);
    virtual void prepareModeChange(CUIConfirmationTokenHandle handle);
    // The knob-map factory of the screens; none here.
    virtual IMIEMapAction* getMapAction();
    // The sub-application that serves the run mode and sub-mode, or null.
    virtual IUISubApp* getSubApp(std::int32_t runMode, std::int32_t subMode) = 0;
    // Called once per process when the machine starts with no language chosen yet.
    virtual void onInitialUserSetup();
    // The machine's drives calibrate now, and the UI's calibration step is confirmed already: the
    // UI thread has time to spare until the run mode is entered. Nothing here.
    virtual void onCalibrating();
    // Switches the current sub-application (see the .cpp).
    virtual void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, CUIConfirmationTokenHandle handle);
    // Has the current sub-application, if any, close its pop-ups and passes the preparation on.
    virtual void onPrepareModeChange(CUIConfirmationTokenHandle handle);

    // Has the current sub-application close its pop-ups, de-initialises it and forgets it. A concrete main application
    // de-initialises its other children itself and calls this last.
    void onDeInitialize(CUIConfirmationTokenHandle handle) override;
    // Starts the current sub-application, then posts evUICIStartRunMode. A concrete main
    // application starts its own children before it calls this.
    void startThings() override;

    const char* getHandlerName() const override { return "UIMainApp"; }

    // The action of evUICIStartRunMode: the initial-user-setup check, then the current
    // sub-application's onStartRunMode.
    void startRunMode();

private:
    void post(FwEvent* event, std::int32_t line);

    IUISubApp* m_currentSubApp = nullptr;
    IUISubApp* m_suspendedSubApp = nullptr;
    bool m_initialUserSetupChecked = false;
};

} // namespace UICI
