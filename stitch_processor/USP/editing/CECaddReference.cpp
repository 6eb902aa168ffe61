/*
 * Puts an operand into the selected segment, either in a named slot or as a property reference.
 * The name decides the route: names accepted by editrefs::isSlotName go to that slot, and for the
 * rest the parameter id is taken from the operand itself, not from the name. apply records the
 * operand that was there before as "OldReference", and undo hands it to editrefs::restore along
 * with the name. Both work on the segment selected at the time of the call.
 */
#include "stitch_processor/USP/editing/CECaddReference.h"

#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/editing/EditCommandReferences.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include <string>

namespace USP {

CECaddReference::CECaddReference() : AEditCommand("add reference")
{
    record("NewReference", OperandPtr());
    record("ReferenceName", "__invalid__");
}

bool CECaddReference::checkState()
{
    // The selection test comes first, so getSelectedElement is dereferenced only when one element
    // is selected.
    return hasCombinationAndOneSelected() && getSelectedElement()->getType() == AElement::eSegment;
}

bool CECaddReference::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECaddReference::apply()");
        return false;
    }
    if (!hasArgument("NewReference") || !hasArgument("ReferenceName")) {
        reportError(kErrorInvalidArguments, "CECaddReference::apply()");
        return false;
    }
    AElement* segment = getSelectedElement();
    const OperandPtr added = getArgument("NewReference")->getReference();
    const std::string name = getArgument("ReferenceName")->getString();
    if (added.isNull()) {
        std::string path;
        segment->buildTitlePath(path);
        reportError(kErrorInvalidArguments, "CECaddReference::setReference()   " + path);
        return false;
    }
    OperandPtr old;
    if (editrefs::isSlotName(name)) {
        // Must be read before setSlot, since the old operand is what undo needs.
        old = editrefs::getSlot(*segment, name);
        editrefs::setSlot(*segment, name, added);
    } else {
        // A property reference is stored under a parameter id, so the operand must be a property
        // operation that yields one; a rejected operand leaves the segment and "OldReference" as
        // they were.
        if (added->getOperandType() != IOperand::ePropertyOperation) {
            reportError(kErrorInvalidArguments, "pNewReference->getOperationType() != USP::eProperty");
            return false;
        }
        const std::int32_t id = editrefs::referredId(added);
        if (id < 0) {
            reportError(kErrorInvalidArguments, "pNewReference->getParameter().isNull()");
            return false;
        }
        // The id is 0 or more here; without the test above, -1 would turn into 65535 in the cast.
        old = segment->getRefProperty(static_cast<std::uint16_t>(id));
        editrefs::setPropertyReference(*segment, id, added);
    }
    record("OldReference", old);
    invalidate(segment);
    return true;
}

bool CECaddReference::undo()
{
    if (!canUndo()) {
        reportError(kErrorInvalidState, "! canUndo()");
        return false;
    }
    // The constructor records no "OldReference", so an undo with no apply before it ends here.
    if (!hasArgument("OldReference") || !hasArgument("ReferenceName")) {
        reportError(kErrorInvalidArguments, "CECaddReference::restoreReference()");
        return false;
    }
    const OperandPtr old = getArgument("OldReference")->getReference();
    if (old.isNull()) {
        // A reference added where the segment had none cannot be taken back; it stays.
        reportError(kErrorInvalidArguments, "pOldReference.isNull()");
        return false;
    }
    AElement* segment = getSelectedElement();
    if (!editrefs::restore(*segment, getArgument("ReferenceName")->getString(), old)) {
        std::string path;
        segment->buildTitlePath(path);
        reportError(kErrorInvalidArguments, "pOldReference->getOperationType() != USP::eProperty   " + path);
        return false;
    }
    record("OldReference", old);
    invalidate(segment);
    return true;
}

} // namespace USP
