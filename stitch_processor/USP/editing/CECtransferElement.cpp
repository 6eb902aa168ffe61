/*
 * Takes an element from its parent, or deep-copies it, and places the result under a new owner.
 * apply() records the placed element, the old owner and the old index, and undo() uses these to
 * remove a copy or to return a moved element to its place. Both touched owners are invalidated
 * after a move, but only the new owner after a copy.
 */
#include "stitch_processor/USP/editing/CECtransferElement.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

namespace {

// Appends the element to the owner for a negative position, else inserts it there.
void placeTransferred(AElement& owner, const ElementPtr& element, std::int32_t position)
{
    if (position < 0) {
        owner.addChild(element);
    } else {
        owner.insertChild(element, position);
    }
}

} // namespace

CECtransferElement::CECtransferElement() : AEditCommand("transfer element")
{
    record("Position", -1);
    record("Copy", false);
    record("Element", ElementPtr());
    record("NewOwner", ElementPtr());
}

bool CECtransferElement::checkState()
{
    return hasCombinationAndOneSelected() && hasArgumentOfType("Copy", CArgument::eBool) &&
           hasArgumentOfType("Position", CArgument::eInteger) && hasArgumentOfType("Element", CArgument::eElement) &&
           hasArgumentOfType("NewOwner", CArgument::eElement);
}

bool CECtransferElement::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECtransferElement::apply()");
        return false;
    }
    const std::int32_t position = getArgument("Position")->getInteger();
    const bool copy = getArgument("Copy")->getBool();
    const ElementPtr element = getArgument("Element")->getElement();
    const ElementPtr newOwner = getArgument("NewOwner")->getElement();
    // Comparing the parent's type with the new owner's keeps the element on its level: a child of
    // a segment can go only to another segment or back into the same one.
    if (element.isNull() || element->getParent() == nullptr || newOwner.isNull() ||
        element->getParent()->getType() != newOwner->getType()) {
        reportError(kErrorInvalidArguments, "CECtransferElement::apply()");
        return false;
    }
    const ElementPtr oldOwner(element->getParent());
    // Owner and index must be taken before the removal, after which the element is no longer among
    // these children.
    const std::int32_t oldPosition = oldOwner->getChildIndex(element.get());
    ElementPtr moved = element;
    if (copy) {
        moved = element->makeDeepCopy();
    } else {
        oldOwner->removeChild(element.get());
        invalidate(oldOwner.get());
    }
    // Within one owner, "Position" counts after the removal: moving A of A B C D to 2 gives B C A
    // D.
    placeTransferred(*newOwner, moved, position);
    invalidate(newOwner.get());
    // This entry leads undo() to the copy, and its presence also shows that the command has been
    // applied.
    record("NewElement", moved);
    record("OldOwner", oldOwner);
    record("OldPosition", oldPosition);
    return true;
}

bool CECtransferElement::undo()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECtransferElement::undo() --> ! checkState()");
        return false;
    }
    if (!hasArgument("NewElement")) {
        reportError(kErrorInvalidArguments, "CECtransferElement::undo()  never applied");
        return false;
    }
    const ElementPtr newOwner = getArgument("NewOwner")->getElement();
    // A copy left the original in place, so removing the copy is the whole undo.
    if (getArgument("Copy")->getBool()) {
        newOwner->removeChild(getArgument("NewElement")->getElement().get());
        invalidate(newOwner.get());
        return true;
    }
    const ElementPtr element = getArgument("Element")->getElement();
    const ElementPtr oldOwner = getArgument("OldOwner")->getElement();
    // Removing first makes the old index fit again if both owners are the same: B C A D becomes B
    // C D, and A inserted at 0 gives A B C D.
    newOwner->removeChild(element.get());
    placeTransferred(*oldOwner, element, getArgument("OldPosition")->getInteger());
    invalidate(newOwner.get());
    invalidate(oldOwner.get());
    return true;
}

} // namespace USP
