#pragma once
// The edit command "set element title". Sets the selected combination's, pattern's or segment's
// title to "NewTitle", recording the old one as "OldTitle".
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECsetElementTitle : public AEditCommand {
public:
    CECsetElementTitle();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECsetElementTitle>(); }
    bool undo() override;
    // The combination and exactly one selected element that is not an action.
    virtual bool checkState();
};

} // namespace USP
