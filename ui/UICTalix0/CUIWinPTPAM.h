#pragma once
// The production-test window: the window of the service sub-application for the run mode
// "ProductionTest". Its layout is empty: building it makes no widget, so in that run mode the
// service sub-application shows no screen of its own, and closing it has nothing to remove.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICSrc/CUICSrcWinService.h"

class GkThing;

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

class CUIActionCalibrateTouch;
class CUISubAppService;

class CUIWinPTPAM : public UICSrc::CUICSrcWinService {
public:
    // The owner must be given (assertion of this window, before its base is made).
    explicit CUIWinPTPAM(CUISubAppService* owner);
    // Closes the window.
    ~CUIWinPTPAM() override;

    // The empty layout: builds nothing.
    void build(GkThing* parent);
    // Removes the root widget, when there is one, and has the screen redrawn; nothing otherwise.
    void close() override;

    // The owner's touch-screen calibration, as for the service window.
    CUIActionCalibrateTouch* getTouchCalibrationAction() const;

    CUISubAppService* getOwner() const { return m_owner; }
    // Stays null: the layout has no widget.
    UIF::CUIFWidget* getRoot() const { return m_root; }

private:
    CUISubAppService* m_owner;
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
