#pragma once
// The hoop selection of the embroidery sub-application: the generated screen of
// data/screens/CUIWinEmbroiderySelectHoop, a dialog over the embroidery screen whose list shows the
// five hoop types on the sub-application's hoop model. Touching a tile chooses that hoop and closes
// the window, ESC closes it without a choice; the dialog bar's two module buttons ask the
// embroidery module to park and to move the hoop to the bobbin-change position and leave the
// window open. The sub-application makes the window once and keeps it; each build makes the widgets
// anew.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICEby/CUICEbyWinMain.h"
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UICEby {
class CUICEbyApp;
} // namespace UICEby

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinEmbroiderySelectHoop : public UICEby::CUICEbyWinMain {
public:
    static constexpr const char* kScreenClass = "CUIWinEmbroiderySelectHoop";

    // The owner must be given (assertion of the base). The screens come from the given library,
    // the process's one when none is given.
    explicit CUIWinEmbroiderySelectHoop(UICEby::CUICEbyApp* owner, CScreenLibrary* library = nullptr);
    // Closes the window.
    ~CUIWinEmbroiderySelectHoop() override;

    // Builds the widgets and opens them as a dialog in the parent (the parent's shown children are
    // hidden meanwhile); nothing while the window is open or when the parent is null.
    void build(GkThing* parent);
    // Asks the content panel to destroy itself (its dialog goes with it) and forgets it; nothing
    // while the window is closed.
    void close() override;

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    UICEby::CUICEbyApp* getOwner() const { return m_owner; }
    // The root panel of the open window, null while it is closed.
    UIF::CUIFWidget* getContent() const { return m_content; }

private:
    UICEby::CUICEbyApp* m_owner;
    CScreenLibrary* m_library;
    UIF::CUIFWidget* m_content = nullptr;
};

} // namespace UICTalix0
