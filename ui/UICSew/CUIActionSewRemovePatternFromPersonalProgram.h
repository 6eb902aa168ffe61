#pragma once
// The personal programme's remove button: asks the sewing UI controller to remove the chosen item
// from the personal programme (the controller's `removePatternFromPersonalProgram`).
// Thread: the UI thread. Counted as every sewing controller action.
#include "ui/UICSew/CUIActionSewControl.h"

namespace UICSew {

class CUIActionSewRemovePatternFromPersonalProgram : public CUIActionSewControl {
public:
    using CUIActionSewControl::CUIActionSewControl;

    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew
