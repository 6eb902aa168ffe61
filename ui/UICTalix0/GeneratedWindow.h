#pragma once
// The plumbing that the windows built from screen files (sewing, embroidery, service) share:
// building the tree into its parent from the screen library, taking it away again and asking the
// kit to draw the screen afresh.
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICI {
class IUIWinAdapter;
}

namespace UICTalix0 {

class CScreenLibrary;

// Invalidates the whole screen and queues a draw; nothing while the kit has no presentation
// manager or message queue.
void requestWindowDraw();
// Builds the window's tree of `windowClass` into `parent` and keeps it in `root`, from `library`
// or, when that is null, from the process's library; nothing while a tree is built or without a
// parent.
void buildWindowScreens(CScreenLibrary* library, const char* windowClass, const CScreenNames& names,
                        UICI::IUIWinAdapter& adapter, GkThing* parent, UIF::CUIFWidget*& root);
// Takes the built tree away, at once or by the kit's next loop, and requests a draw; nothing while
// none is built.
void closeWindowScreens(UIF::CUIFWidget*& root, bool atOnce);

} // namespace UICTalix0
