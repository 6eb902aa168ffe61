#pragma once
// A UI action: a click callback whose work is execute. Widgets run it with run, which executes it
// with 0; knobs execute it with their step value. Reference counted, from the small-object pool:
// the last release destroys it.
// Thread: the UI thread.
#include "ui/UIF/actions/IUIFActionCB.h"

namespace UICI {

class IUIAction : public UIF::IUIFActionCB {
public:
    // The widget is not used.
    void run(UIF::CUIFWidget* sender) override;
    // What the action does.
    virtual void execute(float argument) = 0;
};

} // namespace UICI
