/*
 * Replaces the title of the one selected element, saving the previous text as an argument so that
 * undo() can write it back. apply() must have run first, since it is what records "OldTitle".
 */
#include "stitch_processor/USP/editing/CECsetElementTitle.h"

#include "stitch_processor/USP/elements/AElement.h"

#include <string>

namespace USP {

CECsetElementTitle::CECsetElementTitle() : AEditCommand("set element title")
{
    record("NewTitle", "(default element title)");
}

bool CECsetElementTitle::checkState()
{
    // The selection count is tested first, so the type is read only when there is one selected
    // element.
    return hasCombinationAndOneSelected() && getSelectedElement()->getType() != AElement::eAction;
}

bool CECsetElementTitle::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECsetElementTitle::apply()");
        return false;
    }
    if (!hasArgument("NewTitle")) {
        reportError(kErrorInvalidArguments, "CECsetElementTitle::apply()");
        return false;
    }
    AElement* element = getSelectedElement();
    // getTitle() fills this string, which must happen before setTitle() replaces the text.
    std::string oldTitle;
    element->getTitle(oldTitle);
    record("OldTitle", oldTitle);
    element->setTitle(getArgument("NewTitle")->getString());
    return true;
}

bool CECsetElementTitle::undo()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECsetElementTitle::undo() --> ! canApply()");
        return false;
    }
    if (!hasArgument("OldTitle")) {
        reportError(kErrorInvalidArguments, "CECsetElementTitle::undo()");
        return false;
    }
    getSelectedElement()->setTitle(getArgument("OldTitle")->getString());
    return true;
}

} // namespace USP
