#pragma once
// The edit command "track selection". Moves and scales the selected actions' (X, Y) steps by the
// transformation that takes the old rectangle to the new one; each run of consecutive actions
// about its own extents, its neighbours absorbing the change (see EditCommandTracking.h).
// "track feed selection" is the same command on the fabric feeds.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECtrackSelection : public AEditCommand {
public:
    CECtrackSelection();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    EditCommandPtr clone() const override { return cloneAs<CECtrackSelection>(); }
    bool undo() override;
    // The combination, and a non-empty selection of one level.
    virtual bool checkState();

protected:
    // The command of the name with the declared arguments.
    explicit CECtrackSelection(const char* name);

    // Whether the command works on the (FFX, Y) pairs, without the rules of "track selection"
    // for a segment's first action and for "SingleElementMove".
    virtual bool tracksFabricFeed() const { return false; }

private:
    bool track(bool inverse);
};

} // namespace USP
