#pragma once
// The edit command "reverse element". Reverses the order of the children of "Element" (one level);
// its own inverse.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECreverseElement : public AEditCommand {
public:
    CECreverseElement();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECreverseElement>(); }
    bool undo() override;
    // The combination, exactly one selected element, a segment, and an "Element" argument.
    virtual bool checkState();
};

} // namespace USP
