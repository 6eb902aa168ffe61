/*
 * Swaps the object id of the one selected element and keeps the former id as an argument for
 * undo(). Both directions repeat the state check, and undo() depends on an earlier apply(), which
 * records "OldId".
 */
#include "stitch_processor/USP/editing/CECsetElementId.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

CECsetElementId::CECsetElementId() : AEditCommand("set element id")
{
    record("NewId", 0);
}

bool CECsetElementId::checkState()
{
    if (!hasCombinationAndOneSelected()) {
        return false;
    }
    const std::int32_t type = getSelectedElement()->getType();
    return type == AElement::eCombination || type == AElement::ePattern;
}

bool CECsetElementId::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECsetElementId::apply()");
        return false;
    }
    if (!hasArgument("NewId")) {
        reportError(kErrorInvalidArguments, "CECsetElementId::apply()");
        return false;
    }
    AElement* element = getSelectedElement();
    // The old id has to be read before the next line overwrites it.
    record("OldId", static_cast<std::int32_t>(element->getObjectId()));
    // The cast wraps modulo 65536: 65537 is stored as 1, and -1 as 65535.
    element->setObjectId(static_cast<std::uint16_t>(getArgument("NewId")->getInteger()));
    return true;
}

bool CECsetElementId::undo()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECsetElementId::undo() --> ! canApply()");
        return false;
    }
    if (!hasArgument("OldId")) {
        reportError(kErrorInvalidArguments, "CECsetElementId::undo()");
        return false;
    }
    getSelectedElement()->setObjectId(static_cast<std::uint16_t>(getArgument("OldId")->getInteger()));
    return true;
}

} // namespace USP
