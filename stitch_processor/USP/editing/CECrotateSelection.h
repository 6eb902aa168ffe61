#pragma once
// The edit command "rotate selection". Rotates the step of every action below the selection by
// "Angle" degrees, which rotates the stitched shape about its start; undo rotates back.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECrotateSelection : public AEditCommand {
public:
    CECrotateSelection();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    EditCommandPtr clone() const override { return cloneAs<CECrotateSelection>(); }
    bool undo() override;
    // The combination, and a non-empty selection of one level.
    virtual bool checkState();
};

} // namespace USP
