#pragma once
// The edit command "mirror selection". Mirrors the actions of the one selected element: reverses
// them deeply and rewrites the steps so the shape runs back from its end ("Vertical": the inner X
// steps change sign too). Its own inverse.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECmirrorSelection : public AEditCommand {
public:
    CECmirrorSelection();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    EditCommandPtr clone() const override { return cloneAs<CECmirrorSelection>(); }
    bool undo() override;
    // The combination, one selected element, and at least two actions below it (the
    // mirroring reads the second and the last one).
    virtual bool checkState();
};

} // namespace USP
