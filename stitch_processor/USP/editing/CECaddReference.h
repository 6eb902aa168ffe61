#pragma once
// The edit command "add reference". Sets "NewReference" into the selected segment's reference slot
// "ReferenceName" ("Offset X", "Extent X", "Extent Y"; any other name: the property reference of
// the operand's parameter), recording the operand it replaces as "OldReference".
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECaddReference : public AEditCommand {
public:
    CECaddReference();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECaddReference>(); }
    bool undo() override;
    // The combination and exactly one selected element, a segment.
    virtual bool checkState();
};

} // namespace USP
