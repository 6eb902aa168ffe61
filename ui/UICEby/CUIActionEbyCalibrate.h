#pragma once
// Asks the embroidery module to calibrate itself. A thing of each sub-application whose screens
// offer the calibration (embroidery, service, setup), and the UI action those screens bind.
// Thread: the UI thread. Counted: the thing tree holds its reference from create to terminate.
#include "machine/EBYI/CMsgEBYCalibrateModule.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICEby {

class CUIActionEbyCalibrate : public UICI::IUIThing,
                              public UICI::IUIAction,
                              public EBYI::CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleSender {
public:
    CUIActionEbyCalibrate() = default;

    // Takes a reference on the action.
    bool create() override;
    bool resolveRelations() override { return true; }
    // Lets go of the reference taken by create.
    void terminate() override;

    // Sends the calibration request to the module; the argument is not used.
    void execute(float argument) override;
};

} // namespace UICEby
