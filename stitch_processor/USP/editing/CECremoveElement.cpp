/*
 * Takes the selected element out of its parent and puts it back. apply records the element, its
 * parent and its index before it changes the tree, and undo inserts it at the same place from
 * these records. The removed element keeps its own step, which is the amount added to the next
 * sibling and later subtracted again. In both directions the CElementPointer is set while the
 * element is in the tree: before removeChild in apply, after insertChild in undo.
 */
#include "stitch_processor/USP/editing/CECremoveElement.h"

#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/CElementPointer.h"

namespace USP {

CECremoveElement::CECremoveElement() : AEditCommand("remove element") {}

bool CECremoveElement::checkState()
{
    return hasCombinationAndOneSelected() && getSelectedElement()->getType() > AElement::eCombination;
}

bool CECremoveElement::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECremoveElement::apply()");
        return false;
    }
    // The counted pointer keeps the element alive once the parent has let go of it.
    const ElementPtr removed(getSelectedElement());
    AElement* parent = removed->getParent();
    if (parent == nullptr) {
        reportError(kErrorInvalidState, "CECremoveElement::apply()  pParent is Null  --> das selektierte Element ist "
                                        "weg, neu selektieren und nochmals probieren");
        return false;
    }
    const std::int32_t position = parent->getChildIndex(removed.get());
    CElementPointer pointer;
    pointer.setToElement(getCombination().get(), removed.get());
    record("DeletedElement", removed);
    record("Owner", ElementPtr(parent));
    record("Position", position);
    // The next sibling takes over the step, so that the stitches after it stay in place.
    if (const ElementPtr next = parent->getChild(position + 1); !next.isNull()) {
        // A removed step of (3, 1) followed by one of (2, 0) leaves (5, 1); when the last child is
        // removed, no step changes.
        next->setX(static_cast<double>(next->getX()) + removed->getX());
        next->setY(static_cast<double>(next->getY()) + removed->getY());
    }
    parent->removeChild(removed.get());
    invalidate(parent);
    return adjustReferences(pointer, false);
}

bool CECremoveElement::undo()
{
    if (!canUndo()) {
        return false;
    }
    if (!hasArgument("DeletedElement")) {
        reportError(kErrorInvalidArguments, "CECremoveElement::undo()  never applied");
        return false;
    }
    const ElementPtr removed = getArgument("DeletedElement")->getElement();
    const ElementPtr owner = getArgument("Owner")->getElement();
    const std::int32_t position = getArgument("Position")->getInteger();
    owner->insertChild(removed, position);
    if (const ElementPtr next = owner->getChild(position + 1); !next.isNull()) {
        // The insertion has pushed this sibling to position + 1; with the numbers from apply, 5 -
        // 3 gives 2 again.
        next->setX(static_cast<double>(next->getX()) - removed->getX());
        next->setY(static_cast<double>(next->getY()) - removed->getY());
    }
    CElementPointer pointer;
    pointer.setToElement(getCombination().get(), removed.get());
    invalidate(owner.get());
    return adjustReferences(pointer, true);
}

} // namespace USP
