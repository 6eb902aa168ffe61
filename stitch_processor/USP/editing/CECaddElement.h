#pragma once
// The edit command "add element". Adds a child to the selected element: "NewElement" (one level
// below; empty: a new one of that level), appended ("Position" -1) at "X", "Y", or inserted at
// "Position"; an action inserted before a sibling takes half of that sibling's step, so the
// stitches after it stay in place.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECaddElement : public AEditCommand {
public:
    CECaddElement();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECaddElement>(); }
    bool undo() override;
    // The combination, exactly one selected element, and "X" and "Y" as doubles.
    virtual bool checkState();
};

} // namespace USP
