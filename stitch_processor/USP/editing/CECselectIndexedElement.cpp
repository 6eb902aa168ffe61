/*
 * Resolves three indices to an element with a CElementPointer that starts at the combination, then
 * records a selection holding that element alone. The current selection plays no part in the
 * result.
 */
#include "stitch_processor/USP/editing/CECselectIndexedElement.h"

#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/CElementPointer.h"

namespace USP {

CECselectIndexedElement::CECselectIndexedElement() : AEditCommand("select indexed element")
{
    record("PatternIndex", -1);
    record("SegmentIndex", -1);
    record("ActionIndex", -1);
}

bool CECselectIndexedElement::checkState()
{
    return !getCombination().isNull();
}

bool CECselectIndexedElement::undo()
{
    return canUndo();
}

bool CECselectIndexedElement::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECselectIndexedElement::apply()");
        return false;
    }
    CElementPointer pointer(getCombination().get(), false);
    AElement* element =
        pointer.pointTo(getArgument("PatternIndex")->getInteger(), getArgument("SegmentIndex")->getInteger(),
                        getArgument("ActionIndex")->getInteger());
    // Indices that lead to no element fail the command before "NewSelection" is recorded; this
    // method reports no error of its own for them.
    if (element == nullptr) {
        return false;
    }
    CElementVector selection;
    selection.append(element);
    record("NewSelection", selection);
    return true;
}

} // namespace USP
