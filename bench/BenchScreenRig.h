#pragma once
// What the benchmarks of the generated windows share: the count of a built tree's widgets and the
// timed build of a window's loaded screens.
// Thread: the thread that owns the widgets (the rigs' UI thread).
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"

namespace UIF {
class CUIFWidget;
}

namespace kvdbench {

// The number of widgets of a tree: the widget and its children, and every card of its decks (only
// a deck's shown card is its child).
int countWidgets(UIF::CUIFWidget& widget);
// A new tree of the loaded screens made by the builder as the window's build makes it, then let
// go; the seconds of the build, or a negative value when the tree lacks widgets.
double timeScreenBuild(const UICTalix0::CScreenLibrary::CWindow& loaded, const UICTalix0::CScreenContext& context);

} // namespace kvdbench
