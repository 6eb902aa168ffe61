#pragma once
// The sewing-advice window: the generated screen of data/screens/CUICSewWinVentoria, a modal
// dialog over the whole screen whose page deck follows the advisor's page model (fabrics,
// techniques, advice). The base opens and closes it; this class builds the tree afresh at every
// opening from the window's screen files, bound to the advisor's models through its name table.
// Thread: the UI thread. The advisor is borrowed.
#include "ui/UICSew/IUICSewWinVentoria.h"
#include "ui/UICTalix0/CScreenName.h"

namespace UICTalix0 {

class CScreenLibrary;

class CUICSewWinVentoria : public UICSew::IUICSewWinVentoria {
public:
    class CFactory;

    static constexpr const char* kScreenClass = "CUICSewWinVentoria";

    // A null advisor is a programming error (assertion of the base). The screens come from the
    // given library, the process's one when none is given.
    explicit CUICSewWinVentoria(UICSew::CUICSewVentoria* ventoria, CScreenLibrary* library = nullptr);

    // The names its screen files bind, bound to this window.
    CScreenNames screenNames();

    // The whole tree from the process's screen library; its root, the background panel.
    UIF::CUIFWidget* createWindow() override;

private:
    CScreenLibrary* m_library;
};

// Makes the window over the advisor on its stack and shows it (the toggle of the base): returns
// once the modal dialog has ended, or at once when a window was open, which it closes.
class CUICSewWinVentoria::CFactory : public UICSew::IUICSewWinVentoria::IFactory {
public:
    // The windows' screens come from the given library, the process's one when none is given.
    explicit CFactory(CScreenLibrary* library = nullptr) : m_library(library) {}

    void create(UICSew::CUICSewVentoria* ventoria) override;

private:
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
