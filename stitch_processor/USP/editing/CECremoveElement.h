#pragma once
// The edit command "remove element". Removes the selected element from its parent; the next sibling
// takes over its step, so the stitches after it stay in place.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECremoveElement : public AEditCommand {
public:
    CECremoveElement();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECremoveElement>(); }
    bool undo() override;
    // The combination and exactly one selected element below the combination.
    virtual bool checkState();
};

} // namespace USP
