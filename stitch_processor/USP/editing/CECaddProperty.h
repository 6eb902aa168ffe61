#pragma once
// The edit command "add property". Puts "SelectedProperty" into the selected element's own
// parameter set, recording the property it replaces ("OldProperty", possibly empty).
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECaddProperty : public AEditCommand {
public:
    CECaddProperty();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECaddProperty>(); }
    bool undo() override;
    // The combination and exactly one selected element.
    virtual bool checkState();
};

} // namespace USP
