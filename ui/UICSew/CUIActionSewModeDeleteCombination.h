#pragma once
// The combination file screen's delete tab: asks the sewing UI controller to switch to emptying
// stored combinations (the controller's `modeDeleteCombination`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewModeDeleteCombination : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
