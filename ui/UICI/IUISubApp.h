#pragma once
// The base of every sub-application (one per run mode): a reactive message handler that
// remembers the run mode and sub-mode it was entered with, owns a parameter service, and is told
// when the setup run mode is entered or left while it is suspended, when a mode change is being
// prepared and when its run mode starts. Its statechart is that of IUIReactiveAndMsgHandler, and
// in every state it takes evUICIEnterSetup (onEnterSetup) and evUICIExitSetup (onExitSetup).
// Thread: the UI thread (it is created there: its parameter service takes its deliveries on the
// thread that creates it), except enterSetup and exitSetup, which only post (any thread).
#include "parameters/PARI/CReadParamSet.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"

#include <cstdint>

namespace UICI {

class CUIParameters;

class IUISubApp : public IUIReactiveAndMsgHandler {
public:
    explicit IUISubApp(FwThread* thread);
    ~IUISubApp() override;

    // Post the event to the statechart; a refused post is a fatal error.
    void enterSetup();
    void exitSetup();

    // The run mode and sub-mode the main application chose it for.
    std::int32_t getRunMode() const { return m_runMode; }
    void setRunMode(std::int32_t runMode) { m_runMode = runMode; }
    std::int32_t getSubMode() const { return m_subMode; }
    void setSubMode(std::int32_t subMode) { m_subMode = subMode; }

    CUIParameters* getParameters() const { return m_parameters; }
    PARI::CReadParamSet& getParamSet() { return m_paramSet; }

    // The setup run mode was entered while this was current (it is suspended), or left back to it.
    virtual void onEnterSetup();
    virtual void onExitSetup();
    // A mode change is being prepared; it is confirmed when the handle and its copies have gone.
    virtual void onPrepareModeChange(CUIConfirmationTokenHandle handle);
    // Closes the pop-ups that this sub-application opened over its screen. The main application
    // calls it on the current one when a mode change is being prepared, so that none stays over
    // the screen of the next run mode, and before the end de-initialises it. The base opens none.
    virtual void closeRunModeWindows();
    // Its run mode has started.
    virtual void onStartRunMode(std::int32_t runMode, std::int32_t subMode);

private:
    void post(FwEvent* event, std::int32_t line);

    PARI::CReadParamSet m_paramSet;
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
    CUIParameters* m_parameters;
};

} // namespace UICI
