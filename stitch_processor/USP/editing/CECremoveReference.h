#pragma once
// The edit command "remove reference". Clears the selected segment's reference slot "ReferenceName"
// (or removes the property reference of the parameter of that name), recording the operand as
// "OldReference".
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECremoveReference : public AEditCommand {
public:
    CECremoveReference();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECremoveReference>(); }
    bool undo() override;
    // The combination and exactly one selected element, a segment.
    virtual bool checkState();
};

} // namespace USP
