#pragma once
// Builds a new widget tree from a window's loaded screens (CScreenLibrary). For each widget, in
// pre-order: construct it by kind with its rectangle and model, then id and style; status 0x8000
// exactly on the `*` widgets; base name and help page; its look; its settings; its actions in
// written order; its children; then it joins its parent (child, card or item), so every subtree
// is complete before it joins. After the tree, the wiring in row order: `card()` actions
// (appended after a widget's own actions), help pages, history buttons, deck and list buttons,
// and the lists that take a deck's value model (`deck(N)`).
// The widget framework's method names for these live here and in ScreenBuildSteps alone.
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CScreenName.h"

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICI {
class IUIWinAdapter;
} // namespace UICI

namespace UICTalix0 {

// What a build binds to: the window (its accessors by name, its parameter adapters, its close
// action and knob map) and its name table. Both borrowed for the build.
struct CScreenContext {
    UICI::IUIWinAdapter* adapter = nullptr;
    CScreenNames names;
};

class CScreenBuilder {
public:
    // The root of a new tree (the caller owns it); null for a window without widgets. A model
    // that the widget cannot show is traced with its file and line, and the widget gets its own.
    static UIF::CUIFWidget* build(const CScreenLibrary::CWindow& window, const CScreenContext& context);
};

} // namespace UICTalix0
