#pragma once
// Asks the embroidery controller to stitch the design out. A thing of the embroidery
// sub-application, bound to a machine key and to the embroidery screens' stitch-out button.
// Thread: the UI thread. Counted: the thing tree holds its reference from create to terminate;
// the controller is borrowed and outlives it.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICEby {

class CUICEbyControl;

class CUIActionEbyStitchOut : public UICI::IUIThing, public UICI::IUIAction {
public:
    // The controller must be given (assertion).
    explicit CUIActionEbyStitchOut(CUICEbyControl* control);

    // Takes a reference on the action.
    bool create() override;
    // Lets go of the reference taken by create.
    void terminate() override;

    // The controller's stitch-out; the argument is not used.
    void execute(float argument) override;

private:
    CUICEbyControl* m_control;
};

} // namespace UICEby
