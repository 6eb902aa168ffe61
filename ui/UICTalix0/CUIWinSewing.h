#pragma once
// The sewing window: the generated screens of data/screens/CUIWinSewing, one tree under a root
// panel whose root deck shows the sewing screens or, while the sub-application is busy, the wait
// card; inside, the help deck shows the help page while the tutorial is active, else the screen
// deck with the twenty sewing screens. The first open builds the tree and adds it to the parent
// (in-place form); later opens only redraw; close destroys it, and the next open builds a fresh one.
// Thread: the UI thread. Built with its sub-application, which outlives it.
#include "ui/UICSew/CUICSewWin.h"
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinSewing : public UICSew::CUICSewWin {
public:
    static constexpr const char* kScreenClass = "CUIWinSewing";

    // A null sub-application is a programming error (assertion). Its screens come from the library
    // given (tests), else from the process's library.
    explicit CUIWinSewing(UICSew::CUICSewApp* app, CScreenLibrary* library = nullptr);
    // Closes the window.
    ~CUIWinSewing() override;

    // The names its screen files bind, bound to this window.
    CScreenNames screenNames();
    // Has the process's library read the window's screens on a thread of its own, so that the
    // first open (the machine's first run mode, as a rule) finds them read. Any thread.
    static void preloadScreens();

    // Builds the tree as the first open does and destroys it at once, when there is none: the
    // heap, the pictures and the screens it needs are then at hand for the open.
    void rehearseBuild();
    // Builds the tree into the parent when there is none (nothing for a null parent); when it
    // exists, only has the screen redrawn.
    void open(GkThing* parent);
    // Destroys the tree and has the screen redrawn; nothing when there is none. The tree goes
    // with the screen's next message, so that a widget of it may ask for the close.
    void close() override;
    // Destroys the tree before it returns: for the sub-application's end, after which the models
    // the widgets hold go (a tree still waiting for its message would outlive them).
    void closeAtOnce();

    bool isOpen() const { return m_root != nullptr; }
    UIF::CUIFWidget* getRoot() const { return m_root; }
    UICSew::CUICSewApp* getSubApp() const { return m_subApp; }

private:
    UICSew::CUICSewApp* m_subApp;
    CScreenLibrary* m_library;
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
