#pragma once
// The escape button of the sewing screens: asks the sewing UI controller to leave the current
// save, load or delete screen (the controller's `escape`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewEscape : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
