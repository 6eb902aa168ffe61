/*
 * Adds one element under the selected one and takes it out again. apply settles the child's type,
 * sets its step, links it into the parent and then records the child and its parent as
 * "NewElement" and "Owner"; undo finds what to remove from these records, not from the selection.
 * Both pass adjustReferences a pointer to the element, with true after an insertion and false
 * after a removal, and its result becomes theirs.
 */
#include "stitch_processor/USP/editing/CECaddElement.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/elements/IElementFactory.h"

namespace USP {

namespace {

constexpr const char* kAddInfo = "CECaddElement::apply()";

// A new element of the level below the parent; null below an action.
ElementPtr createChildFor(IElementFactory& factory, const AElement& parent)
{
    switch (parent.getType()) {
    case AElement::eCombination:
        return factory.createPattern();
    case AElement::ePattern:
        return factory.createSegment();
    case AElement::eSegment:
        return factory.createAction();
    default:
        return ElementPtr();
    }
}

} // namespace

// The defaults matter: with nothing else set, X and Y pass the type check in checkState, and
// Position -1 leads to appending a newly made element.
CECaddElement::CECaddElement() : AEditCommand("add element")
{
    record("NewElement", ElementPtr());
    record("X", 0.0);
    record("Y", 0.0);
    record("Position", -1);
}

bool CECaddElement::checkState()
{
    return hasCombinationAndOneSelected() && hasArgumentOfType("X", CArgument::eDouble) &&
           hasArgumentOfType("Y", CArgument::eDouble);
}

bool CECaddElement::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, kAddInfo);
        return false;
    }
    TCSI_ASSERT(m_elementFactory != nullptr);
    AElement* parent = getSelectedElement();
    ElementPtr added = getArgument("NewElement")->getElement();
    if (parent == nullptr) {
        reportError(kErrorInvalidState, "CECaddElement::apply()  selection.isNull()");
        return false;
    }
    if (added.isNull()) {
        added = createChildFor(*m_elementFactory, *parent);
    } else if (added->getType() != parent->getType() + 1) {
        reportError(kErrorInvalidArguments, "pNewElement->getType() != ( pParent->getType() + 1 )");
        return false;
    }
    // Null here means that the parent is of a type for which createChildFor has no level below,
    // such as an action.
    if (added.isNull()) {
        reportError(kErrorInvalidArguments, "pNewElement.isNull()");
        return false;
    }
    const std::int32_t position = getArgument("Position")->getInteger();
    // X and Y count for appended elements and for inserted ones that are not actions; an action
    // put in before a sibling gets its step from that sibling instead.
    if (position < 0 || added->getType() != AElement::eAction) {
        added->setX(getArgument("X")->getDouble());
        added->setY(getArgument("Y")->getDouble());
    } else if (const ElementPtr sibling = parent->getChild(position); !sibling.isNull()) {
        // The sibling's step is split, so that the stitches after the new action stay in place.
        const double halfX = sibling->getX() / 2.0;
        const double halfY = sibling->getY() / 2.0;
        // A sibling step of (6, 2) becomes (3, 1) for both actions, and the two still add up to
        // (6, 2).
        added->setX(halfX);
        added->setY(halfY);
        sibling->setX(halfX);
        sibling->setY(halfY);
    }
    if (position < 0) {
        parent->addChild(added);
    } else {
        parent->insertChild(added, position);
    }
    invalidate(parent);
    // With the element recorded, a later apply puts in this same one instead of making another.
    record("NewElement", added);
    record("Owner", ElementPtr(parent));
    CElementPointer pointer;
    pointer.setToElement(getCombination().get(), added.get());
    return adjustReferences(pointer, true);
}

bool CECaddElement::undo()
{
    if (!canUndo()) {
        return false;
    }
    if (!hasArgument("Owner")) {
        reportError(kErrorInvalidArguments, "CECaddElement::undo()  never applied");
        return false;
    }
    const ElementPtr added = getArgument("NewElement")->getElement();
    const ElementPtr owner = getArgument("Owner")->getElement();
    const std::int32_t position = getArgument("Position")->getInteger();
    if (added.isNull() || owner.isNull() || (position >= 0 && owner->getChild(position).isNull())) {
        // The owner has no child left where the element went in: the tree changed since.
        reportError(kErrorInvalidArguments, "CECaddElement::undo()  no child at Position");
        return false;
    }
    CElementPointer pointer;
    // Set before removeChild, while the element is still in the tree.
    pointer.setToElement(getCombination().get(), added.get());
    owner->removeChild(added.get());
    invalidate(owner.get());
    if (position >= 0 && added->getType() == AElement::eAction) {
        if (const ElementPtr sibling = owner->getChild(position); !sibling.isNull()) {
            // After the removal the former sibling is back at Position, so its halved step is
            // doubled: 3 becomes 6 again.
            sibling->setX(sibling->getX() * 2.0);
            sibling->setY(sibling->getY() * 2.0);
        }
    }
    return adjustReferences(pointer, false);
}

} // namespace USP
