#pragma once
// The production-test screen: the window that the service sub-application shows in the run mode
// "ProductionTest".
// Until the generated screen exists it is a least screen: a panel with the window's name.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICSrc/CUICSrcWinService.h"
#include "ui/UICTalix0/CLeastScreen.h"

class GkThing;

namespace UICSrc {
class CUICSrcApp;
} // namespace UICSrc

namespace UICTalix0 {

class CUIWinPTPAM : public UICSrc::CUICSrcWinService {
public:
    static constexpr const char* kName = "CUIWinPTPAM";

    explicit CUIWinPTPAM(UICSrc::CUICSrcApp* app);
    // Closes the screen.
    ~CUIWinPTPAM() override;

    // Builds the screen into the parent; nothing when it is shown already or the parent is null.
    void show(GkThing* parent);
    void close() override;

    bool isShown() const { return m_screen.isShown(); }
    UIF::CUIFWidget* getContent() const { return m_screen.getContent(); }

private:
    CLeastScreen m_screen{kName};
};

} // namespace UICTalix0
