#pragma once
// The help key's action: opens the context help over the current screen, or closes it when it is
// open. While it is open the screen stays visible; the next touch on a widget shows that widget's
// help page (the general page where none has one) full-screen, with a Close button.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/widgets/IUIFWinContextHelp.h"

namespace UIF {
class CUIFHTMLPanel;
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

class CUIActionContextHelp : public UICI::IUIAction {
public:
    class CWinContextHelp;

    // A new help window in a context-help dialog, opened in the window manager's screen parent;
    // when a context help is open already, that one closes and nothing opens.
    void execute(float argument) override;
};

// The context help's window until its generated screen exists: a transparent root as large as
// the screen; the first page picked adds the page card (the help panel bound to the help model and
// a Close button running the adapter's close action). Each page the dialog picks is loaded afresh.
// Owned by its dialog; its root is the dialog's content.
class CUIActionContextHelp::CWinContextHelp : public UIF::IUIFWinContextHelp,
                                             public UICI::IUIWinAdapter,
                                             private UIF::CUIFModelCB {
public:
    CWinContextHelp();
    ~CWinContextHelp() override;

    GkThing* getWindow() override;
    // Asks the root to destroy itself; the dialog goes with it.
    void close() override;

    // The help panel, null until a page was picked.
    UIF::CUIFHTMLPanel* getHelpPanel() const { return m_helpPanel; }

private:
    // A page was picked (the mode model went to 1).
    void modelChanged() override;

    UIF::CUIFWidget* m_root;
    UIF::CUIFHTMLPanel* m_helpPanel = nullptr;
};

} // namespace UICTalix0
