#pragma once
// The embroidery window: the generated screens of data/screens/CUIWinEmbroidery, every sub-screen of
// the embroidery run mode as a card of one tree. The outer deck shows the embroidery screens, or the
// wait card while Setup is entered over the embroidery; inside, the tutorial deck shows the tutorial
// page while the controller's tutorial flag is set, else the main deck, whose thirty cards follow the
// controller's screen number. The first build makes the tree and adds it to the parent (in-place
// form); later builds only redraw; close destroys it, and the next build makes a fresh one.
// Thread: the UI thread. Made by the embroidery sub-application, which outlives it.
#include "ui/UICEby/CUICEbyWinMain.h"
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinEmbroidery : public UICEby::CUICEbyWinMain {
public:
    static constexpr const char* kScreenClass = "CUIWinEmbroidery";

    // A null sub-application is a programming error (assertion). Its screens come from the library
    // given (tests), else from the process's library.
    explicit CUIWinEmbroidery(UICEby::CUICEbyApp* app, CScreenLibrary* library = nullptr);
    // Leaves a tree that was not closed where it is: the sub-application closes the window when it
    // de-initialises, before it deletes it.
    ~CUIWinEmbroidery() override;

    // Builds the tree into the parent when there is none (nothing for a null parent); when it
    // exists, only has the screen redrawn.
    void build(GkThing* parent);
    // Destroys the tree and has the screen redrawn; nothing when there is none.
    void close() override;

    // The names its screen files bind, bound to this window.
    CScreenNames screenNames();

    UIF::CUIFWidget* getRoot() const { return m_root; }
    UICEby::CUICEbyApp* getSubApp() const { return m_subApp; }

private:
    UICEby::CUICEbyApp* m_subApp;
    UIF::CUIFWidget* m_root = nullptr;
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
