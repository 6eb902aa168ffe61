#pragma once
// The setup window: the generated screens of data/screens/CUIWinSetup, shown in the run mode
// "Setup". One tree holds the setup main menu and the setup pages as cards of the main deck
// (SetupDeck), the restore after an automatic update and the home screen; the page-group deck
// follows the setup sub-application's page-group model. The first open builds the tree and adds it
// to the parent; later opens only redraw; close destroys it, and the next open builds a fresh one
// that starts at the main menu.
// Thread: the UI thread. Made by the setup sub-application, which outlives it.
#include "ui/UICStp/CUICStpWinSetup.h"
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CScreenLibrary;
class CUIActionCalibrateTouch;
class CUISubAppSetup;

class CUIWinSetup : public UICStp::CUICStpWinSetup {
public:
    static constexpr const char* kScreenClass = "CUIWinSetup";

    // A null sub-application is a programming error (assertion). Its screens come from the library
    // given (tests), else from the process's library.
    explicit CUIWinSetup(CUISubAppSetup* subApp, CScreenLibrary* library = nullptr);
    // Leaves a tree that was not closed where it is: the sub-application closes the window when it
    // de-initialises, before it deletes it.
    ~CUIWinSetup() override;

    // Builds the tree into the parent when there is none (nothing for a null parent); when it
    // exists, only has the screen redrawn.
    void open(GkThing* parent);
    // Destroys the tree and has the screen redrawn; nothing when there is none.
    void close() override;

    // The sub-application's touch calibration.
    CUIActionCalibrateTouch* getCalibrateTouchAction() const;

    // The names its screen files bind, bound to this window.
    CScreenNames screenNames();

    // The root panel; null before open and after close.
    UIF::CUIFWidget* getRoot() const { return m_root; }
    CUISubAppSetup* getSubApp() const { return m_subApp; }

private:
    CUISubAppSetup* m_subApp;
    CScreenLibrary* m_library;
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
