#pragma once
// The base of the generated embroidery windows (the embroidery screens and the hoop selection):
// it gives their layouts the embroidery sub-application's objects. This least form offers the
// controller, whose value-model part is the main card deck, and the stitch-out action; the
// generated window derives from it, builds its widgets and closes itself.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICI/IUIWinAdapter.h"

namespace UICEby {

class CUIActionEbyStitchOut;
class CUICEbyApp;
class CUICEbyControl;

class CUICEbyWinMain : public UICI::IUIWinAdapter {
public:
    // The sub-application must be given (assertion).
    explicit CUICEbyWinMain(CUICEbyApp* app);

    CUICEbyControl* getControl() const;
    CUIActionEbyStitchOut* getActionStitchOut() const;
    CUICEbyApp* getApp() const { return m_app; }

private:
    CUICEbyApp* m_app;
};

} // namespace UICEby
