#pragma once
// The edit command "set element id". Sets the selected combination's or pattern's 16-bit object id
// to the low 16 bits of "NewId", recording the old one as "OldId".
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECsetElementId : public AEditCommand {
public:
    CECsetElementId();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECsetElementId>(); }
    bool undo() override;
    // The combination and exactly one selected element, a combination or a pattern.
    virtual bool checkState();
};

} // namespace USP
