/*
 * Reverses the children of the element passed as "Element"; the selection only serves the state
 * check. undo() runs apply() again, so both directions share the same checks and error reports.
 */
#include "stitch_processor/USP/editing/CECreverseElement.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

CECreverseElement::CECreverseElement() : AEditCommand("reverse element")
{
    record("Element", ElementPtr());
}

bool CECreverseElement::checkState()
{
    return hasCombinationAndOneSelected() && getSelectedElement()->getType() == AElement::eSegment &&
           hasArgument("Element");
}

bool CECreverseElement::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECreverseElement::apply()");
        return false;
    }
    const ElementPtr element = getArgument("Element")->getElement();
    // The state check asks whether the argument is present; its value can still be null, as the
    // constructor's default is.
    if (element.isNull()) {
        reportError(kErrorInvalidArguments, "CECreverseElement::apply()  pElement.isNull()");
        return false;
    }
    element->reverseChildren(false);
    invalidate(element.get());
    return true;
}

bool CECreverseElement::undo()
{
    // The reversal is its own inverse.
    return apply();
}

} // namespace USP
