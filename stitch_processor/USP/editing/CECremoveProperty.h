#pragma once
// The edit command "remove property". Removes the property with the id of "SelectedProperty" from
// the selected element's own parameter set, recording it as "OldProperty" (possibly empty).
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECremoveProperty : public AEditCommand {
public:
    CECremoveProperty();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECremoveProperty>(); }
    bool undo() override;
    // The combination and exactly one selected element.
    virtual bool checkState();
};

} // namespace USP
