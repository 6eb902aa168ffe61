/*
 * Clears a reference of the selected segment and can put it back. A slot name empties that slot;
 * any other name is turned into a parameter id through PARI::CParamInfo, so the name alone picks
 * the property reference. The operand found there is recorded as "OldReference", and undo passes
 * it with the name to editrefs::restore.
 */
#include "stitch_processor/USP/editing/CECremoveReference.h"

#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/editing/EditCommandReferences.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include <string>

namespace USP {

CECremoveReference::CECremoveReference() : AEditCommand("remove reference")
{
    record("ReferenceName", "__invalid__");
}

bool CECremoveReference::checkState()
{
    return hasCombinationAndOneSelected() && getSelectedElement()->getType() == AElement::eSegment;
}

bool CECremoveReference::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECremoveReference::apply() --> ! canApply()");
        return false;
    }
    if (!hasArgument("ReferenceName")) {
        reportError(kErrorInvalidArguments, "CECremoveReference::apply()");
        return false;
    }
    AElement* segment = getSelectedElement();
    const std::string name = getArgument("ReferenceName")->getString();
    OperandPtr old;
    if (editrefs::isSlotName(name)) {
        old = editrefs::getSlot(*segment, name);
        editrefs::setSlot(*segment, name, OperandPtr());
    } else if (const std::int32_t id = PARI::CParamInfo::getId(name.c_str()); id >= 0) {
        // Only ids of 0 or more get here, so the cast cannot turn a negative id such as -1 into
        // 65535.
        old = segment->getRefProperty(static_cast<std::uint16_t>(id));
        segment->removeRefProperty(static_cast<std::uint16_t>(id));
    }
    // Recorded even when null, as for an empty slot or a name with no id; apply then returns true,
    // but undo has nothing to put back and reports an error.
    record("OldReference", old);
    invalidate(segment);
    return true;
}

bool CECremoveReference::undo()
{
    if (!canUndo()) {
        reportError(kErrorInvalidState, "CECremoveReference::undo() --> ! canUndo()");
        return false;
    }
    // Fetched once as an argument, so that a null one is caught by isNull before getReference is
    // called on it.
    const ArgumentPtr oldArgument = getArgument("OldReference");
    if (oldArgument.isNull() || !hasArgument("ReferenceName") || oldArgument->getReference().isNull()) {
        reportError(kErrorInvalidArguments, "CECremoveReference::restoreReference()");
        return false;
    }
    const OperandPtr old = oldArgument->getReference();
    AElement* segment = getSelectedElement();
    if (!editrefs::restore(*segment, getArgument("ReferenceName")->getString(), old)) {
        reportError(kErrorInvalidArguments, "pOldReference->getOperationType() != USP::eProperty");
        return false;
    }
    record("OldReference", old);
    invalidate(segment);
    return true;
}

} // namespace USP
