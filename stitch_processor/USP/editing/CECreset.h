#pragma once
// The edit command "reset". Makes a new combination, or adopts the given one, for the editor to
// hold: "NewCombination" (element; empty: a fresh combination of one pattern with one segment).
// Never on the undo list.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECreset : public AEditCommand {
public:
    CECreset();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECreset>(); }
    bool undo() override;
    // Always true.
    virtual bool checkState();
};

} // namespace USP
