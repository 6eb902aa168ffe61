#pragma once
// The service screens: the generated screen of data/screens/CUIWinService, one tree built once when
// the service sub-application enters the run mode "Service" and kept until it is closed. A top
// deck on the service-mode flag shows the menu deck (main menu, chapter menus, script pages) while
// the sub-mode is Default or Idle, and otherwise the test-page deck, whose card is the page whose
// card value is the current sub-mode. Every control's model and action comes from the service
// sub-application through the base and this class's name table.
// Thread: the UI thread. The owner is borrowed and outlives the window.
#include "ui/UICSrc/CUICSrcWinService.h"
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

class CScreenLibrary;
class CUIActionCalibrateTouch;
class CUISubAppService;

class CUIWinService : public UICSrc::CUICSrcWinService {
public:
    static constexpr const char* kScreenClass = "CUIWinService";

    // A null owner is a programming error (assertion). The screens come from the given library,
    // the process's one when none is given.
    explicit CUIWinService(CUISubAppService* owner, CScreenLibrary* library = nullptr);
    // Destroys the tree at once.
    ~CUIWinService() override;

    // The names its screen files bind, bound to this window.
    CScreenNames screenNames();

    // Builds the whole tree, centres it on the parent and adds it there; nothing while the tree
    // exists (the pages keep their deck and list positions) or without a parent.
    void build(GkThing* parent);
    // Destroys the tree and has the screen redrawn; nothing without a tree.
    void close() override;

    // The owner's touch-screen calibration.
    CUIActionCalibrateTouch* getTouchCalibrationAction() const;

    bool isBuilt() const { return m_root != nullptr; }
    // The root panel; null before build and after close.
    UIF::CUIFWidget* getContent() const { return m_root; }

private:
    CUISubAppService* m_owner;
    CScreenLibrary* m_library;
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
