#pragma once
// Opens the hoop selection of the embroidery sub-application (its showSelectHoop).
// Thread: the UI thread. Counted: the thing tree holds a reference from create to terminate; the
// sub-application is borrowed and outlives it.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICEby {

class CUICEbyApp;

class CUIActionEbySelectHoop : public UICI::IUIThing, public UICI::IUIAction {
public:
    // The sub-application must be given (assertion).
    explicit CUIActionEbySelectHoop(CUICEbyApp* app);

    bool create() override;
    void terminate() override;
    // The argument is not used.
    void execute(float argument) override;

private:
    CUICEbyApp* m_app;
};

} // namespace UICEby
