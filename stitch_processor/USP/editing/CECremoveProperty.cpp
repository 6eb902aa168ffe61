/*
 * Removes a property from the selected element and restores it on undo. "SelectedProperty" serves
 * only for its id: what gets recorded is the property the element itself returns for that id, and
 * its value may differ from the one passed in.
 */
#include "stitch_processor/USP/editing/CECremoveProperty.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

CECremoveProperty::CECremoveProperty() : AEditCommand("remove property")
{
    record("SelectedProperty", PARI::ParameterPtr());
}

bool CECremoveProperty::checkState()
{
    return hasCombinationAndOneSelected();
}

bool CECremoveProperty::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECremoveProperty::apply()");
        return false;
    }
    const ArgumentPtr selected = getArgument("SelectedProperty");
    const PARI::ParameterPtr property = selected.isNull() ? PARI::ParameterPtr() : selected->getProperty();
    if (property.isNull()) {
        reportError(kErrorInvalidArguments, "CECremoveProperty::apply()  pSelectedProperty.isNull()");
        return false;
    }
    AElement* element = getSelectedElement();
    // Has to come before removeProperty; if the element returns none for this id, an empty one is
    // recorded and apply still succeeds.
    record("OldProperty", element->getProperty(property->getId()));
    element->removeProperty(property->getId());
    invalidate(element);
    return true;
}

bool CECremoveProperty::undo()
{
    if (!canUndo()) {
        return false;
    }
    restoreOldProperty(*getSelectedElement());
    return true;
}

} // namespace USP
