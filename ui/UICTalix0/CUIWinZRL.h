#pragma once
// The stitch-regulator window: the generated screens of data/screens/CUIWinZRL, one tree under a
// root panel whose window deck shows the screens or, while the sub-application is busy, the busy
// card; inside, the tutorial deck shows the help page while a tutorial is active, else the page
// deck with the stitch-regulator sewing screen and the seven function pages. The first open builds
// the tree and adds it to the parent (in-place form); later opens only redraw; close destroys it,
// and the next open builds a fresh one. Every `W:` name reaches the objects of the stitch-regulator
// sub-application, which the base keeps as its sewing application.
// Thread: the UI thread. Built with its sub-application, which outlives it.
#include "ui/UICSew/CUICSewWin.h"
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CScreenLibrary;
class CUISubAppZRL;

class CUIWinZRL : public UICSew::CUICSewWin {
public:
    static constexpr const char* kScreenClass = "CUIWinZRL";

    // A null sub-application is a programming error (assertion). Its screens come from the library
    // given (tests), else from the process's library.
    explicit CUIWinZRL(CUISubAppZRL* app, CScreenLibrary* library = nullptr);
    // Closes the window.
    ~CUIWinZRL() override;

    // The names its screen files bind, bound to this window.
    CScreenNames screenNames();

    // Builds the tree into the parent when there is none (nothing for a null parent); when it
    // exists, only has the screen redrawn.
    void open(GkThing* parent);
    // Destroys the tree and has the screen redrawn; nothing when there is none. The tree goes
    // with the screen's next message, so that a widget of it may ask for the close.
    void close() override;
    // Destroys the tree before it returns: for the sub-application's end, after which the models
    // the widgets hold go.
    void closeAtOnce();

    bool isOpen() const { return m_root != nullptr; }
    UIF::CUIFWidget* getRoot() const { return m_root; }
    CUISubAppZRL* getSubApp() const { return m_subApp; }

private:
    CUISubAppZRL* m_subApp;
    CScreenLibrary* m_library;
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
