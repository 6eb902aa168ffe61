#pragma once
// The help key's action: opens the context help over the current screen, or closes it when it is
// open. While it is open the next touch on a widget shows that widget's help page (the general
// page where none has one) full-screen, with the knobs scrolling it, history buttons and Close.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UIF/widgets/IUIFWinContextHelp.h"

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

class CScreenLibrary;

class CUIActionContextHelp : public UICI::IUIAction {
public:
    class CWinContextHelp;

    // A new help window in a context-help dialog, opened in the window manager's screen parent;
    // when a context help is open already, that one closes and nothing opens.
    void execute(float argument) override;
};

// The context help's window, the generated screen of data/screens/CWinContextHelp built in its
// constructor: a full-screen deck on the mode model with the overlay card (the user picks a widget)
// and the page card (the help panel on the help model, the knob's picture, the history buttons and
// Close). Owned by its dialog, whose content is the root.
class CUIActionContextHelp::CWinContextHelp : public UIF::IUIFWinContextHelp, public UICI::IUIWinAdapter {
public:
    static constexpr const char* kScreenClass = "CWinContextHelp";

    // Its screen comes from the library given (tests), else from the process's library.
    explicit CWinContextHelp(CScreenLibrary* library = nullptr);

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    GkThing* getRoot() override;
    // Asks the root to close (the framework's close request); the dialog goes with it.
    void close() override;

private:
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
