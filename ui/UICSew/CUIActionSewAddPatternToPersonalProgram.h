#pragma once
// The sewing screen's "add to personal programme" button: asks the sewing UI controller to keep
// the selected pattern in the personal programme; a full programme device shows the controller's
// out-of-storage message instead (the controller's `addPatternToPersonalProgram`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewAddPatternToPersonalProgram : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
