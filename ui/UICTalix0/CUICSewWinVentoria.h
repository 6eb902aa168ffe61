#pragma once
// The sewing-advice window until its generated screen exists: a panel over the machine screen with
// the window's name and a Close button. The advice key opens it as a modal dialog and closes it
// again; so does its factory, which the sewing sub-application installs.
// Thread: the UI thread. The advice catalogue is borrowed.
#include "ui/UICSew/IUICSewWinVentoria.h"

namespace UICTalix0 {

class CUICSewWinVentoria : public UICSew::IUICSewWinVentoria {
public:
    class CFactory;

    static constexpr const char* kWindowName = "CUICSewWinVentoria";
    static constexpr const char* kCloseLabel = "Close";

    // A null catalogue is a programming error (assertion of the base).
    explicit CUICSewWinVentoria(UICSew::CUICSewVentoria* ventoria);

    UIF::CUIFWidget* createWindow() override;
};

// Makes the window over the catalogue on its stack and shows it (the toggle of the base): returns
// once the modal dialog has ended, or at once when a window was open, which it closes.
class CUICSewWinVentoria::CFactory : public UICSew::IUICSewWinVentoria::IFactory {
public:
    void create(UICSew::CUICSewVentoria* ventoria) override;
};

} // namespace UICTalix0
