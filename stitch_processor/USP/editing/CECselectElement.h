#pragma once
// The edit command "select element". Computes a new selection ("NewSelection") from
// "SelectElementVector" and "SelectElement" in the "Mode" "set", "toggle" or "fill"; the editor
// adopts it. Changes no tree.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECselectElement : public AEditCommand {
public:
    CECselectElement();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECselectElement>(); }
    bool undo() override;
    // The combination is present.
    virtual bool checkState();
};

} // namespace USP
