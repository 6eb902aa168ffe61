#pragma once
// The combination file screen's overwrite tab: asks the sewing UI controller to switch to
// overwriting a stored combination (the controller's `modeOverwriteCombination`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewModeOverwriteCombination : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
