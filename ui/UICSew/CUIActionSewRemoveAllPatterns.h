#pragma once
// The combination's clear button: asks the sewing UI controller to empty the combination once the
// user confirms (the controller's `removeAllPatterns`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewRemoveAllPatterns : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
