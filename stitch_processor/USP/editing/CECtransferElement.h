#pragma once
// The edit command "transfer element". Moves "Element", or with "Copy" a deep copy of it, to
// "NewOwner" (appended, or inserted at "Position"). Neither steps nor references are adjusted.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECtransferElement : public AEditCommand {
public:
    CECtransferElement();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECtransferElement>(); }
    bool undo() override;
    // The combination, exactly one selected element, and "Copy" (bool), "Position" (integer),
    // "Element" and "NewOwner" (elements) of their kinds.
    virtual bool checkState();
};

} // namespace USP
