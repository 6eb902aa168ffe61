#pragma once
// The name table of the setup window's screen files: the W: names of data/screens/CUIWinSetup,
// each answered by the setup window base or the window itself.
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"

namespace UICTalix0 {

class CUIWinSetup;

CScreenNames setupWinNames(CUIWinSetup& window);

} // namespace UICTalix0
