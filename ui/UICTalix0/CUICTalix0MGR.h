#pragma once
// The manager of the UI application: it makes the main application in its create phase, and the
// UI manager's phase handling passes every other phase to it. A fatal error of the life cycle
// becomes an exception entry with a fixed text, so that the exception list shows it while the UI
// keeps running.
// Thread: the UI thread ("WinThread"). Owned by its subsystem runner, which deletes it once the
// life cycle has ended; the main application goes with it.
#include "ui/UICI/IUICMGR.h"

namespace UICTalix0 {

class CUIMainApp;

class CUICTalix0MGR : public UICI::IUICMGR {
public:
    // The text of the fatal error's exception entry.
    static constexpr const char* kFatalErrorText = "FATAL ERROR! PLEASE RESTART MACHINE!";
    static constexpr std::int32_t kFatalErrorSeverity = 2;
    static constexpr std::int32_t kFatalErrorCode = -1;

    CUICTalix0MGR();
    // Deletes the main application, whose things have ended with the terminate phase.
    ~CUICTalix0MGR() override;

    bool isThreadShareable() const override { return true; }
    std::uint32_t getDefaultPriority() const override { return 30; }

    // Makes the main application (bound to the UI thread when the initialise phase starts it)
    // and creates its tree; the phase does not take the create step's result.
    void doCreateSubSystem() override;
    // Sends the fatal error's exception message on the message bus.
    void onFatalError() override;
    UICI::IUIMainApp* getMainApp() override;

private:
    CUIMainApp* m_mainApp = nullptr;
};

} // namespace UICTalix0
