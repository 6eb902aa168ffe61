#pragma once
// The edit command "select indexed element". Selects the element at "PatternIndex", "SegmentIndex"
// and "ActionIndex" below the combination (all -1: the combination) as "NewSelection"; the editor
// adopts it.
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

namespace USP {

class CECselectIndexedElement : public AEditCommand {
public:
    CECselectIndexedElement();

    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return canApply(); }
    EditCommandPtr clone() const override { return cloneAs<CECselectIndexedElement>(); }
    bool undo() override;
    // The combination is present.
    virtual bool checkState();
};

} // namespace USP
