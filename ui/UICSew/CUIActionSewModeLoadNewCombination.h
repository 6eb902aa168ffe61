#pragma once
// The combination file screen's load tab: asks the sewing UI controller to switch to loading a
// stored combination (the controller's `modeLoadNewCombination`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewModeLoadNewCombination : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
