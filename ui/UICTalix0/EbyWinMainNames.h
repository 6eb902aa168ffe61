#pragma once
// The name table of the embroidery windows (the embroidery screens and the hoop selection): the
// `W:` names their screen files bind, each answered through an accessor of the embroidery
// main-window base.
// Thread: the UI thread. The table is constant data.
#include "ui/UICTalix0/CScreenName.h"

namespace UICEby {
class CUICEbyWinMain;
}

namespace UICTalix0 {

// The table bound to the window (borrowed).
CScreenNames ebyWinMainNames(UICEby::CUICEbyWinMain& window);

} // namespace UICTalix0
