/*
 * Sets a property on the selected element and can take it back. apply saves what the element held
 * under the same id before overwriting it; undo first removes the added property and then calls
 * restoreOldProperty. Both act on the element selected at the time of the call, so undo needs the
 * same selection as apply had.
 */
#include "stitch_processor/USP/editing/CECaddProperty.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

CECaddProperty::CECaddProperty() : AEditCommand("add property")
{
    record("SelectedProperty", PARI::ParameterPtr());
}

bool CECaddProperty::checkState()
{
    return hasCombinationAndOneSelected();
}

bool CECaddProperty::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECaddProperty::apply()");
        return false;
    }
    AElement* element = getSelectedElement();
    const ArgumentPtr selected = getArgument("SelectedProperty");
    if (element == nullptr || selected.isNull()) {
        reportError(kErrorInvalidArguments, "( pE.isNull() ) || ( pNewArg.isNull()");
        return false;
    }
    const PARI::ParameterPtr property = selected->getProperty();
    // An empty property, which is what the constructor records, gives false without an error
    // report.
    if (property.isNull()) {
        return false;
    }
    record("OldProperty", element->getProperty(property->getId()));
    element->setProperty(property);
    invalidate(element);
    return true;
}

bool CECaddProperty::undo()
{
    if (!canUndo()) {
        return false;
    }
    AElement* element = getSelectedElement();
    const PARI::ParameterPtr property = getArgument("SelectedProperty")->getProperty();
    if (!property.isNull()) {
        element->removeProperty(property->getId());
    }
    restoreOldProperty(*element);
    return true;
}

} // namespace USP
