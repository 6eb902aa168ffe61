/*
 * Refers to another element by its position and translates between the position's numbers and the
 * element itself. Resolving looks up the element at the position and remembers it; the reverse
 * step writes that element's present position back into the pointer. To follow an element through
 * a renumbering, resolve before the change and reverse after it. New positions and new owners are
 * resolved at once, so the remembered element matches the pointer.
 */
#include "stitch_processor/USP/operands/CReferencingOperation.h"

#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

namespace {

enum class EAddressed { eNothing, ePattern, eSegment, eAction };

// Tests the deepest level first, because a position that names an action can name a segment and a
// pattern too. Pattern 2, segment 1, action -1 is a segment position; negative numbers count as
// not given.
EAddressed addressedLevel(const CElementPointer& position)
{
    if (position.getActionNumber() >= 0) {
        return EAddressed::eAction;
    }
    if (position.getSegmentNumber() >= 0) {
        return EAddressed::eSegment;
    }
    if (position.getPatternNumber() >= 0) {
        return EAddressed::ePattern;
    }
    return EAddressed::eNothing;
}

// One empty position, made on first use and shared by later calls, so a reference to it can be
// returned.
const CElementPointer& noPosition()
{
    static const CElementPointer empty;
    return empty;
}

} // namespace

CReferencingOperation::CReferencingOperation(const CElementPointer& pointer) : m_pointer(pointer)
{
    resolvePosition();
}

CReferencingOperation::CReferencingOperation(IOperand& other) : m_pointer(other.getElementPointer())
{
    resolvePosition();
}

void CReferencingOperation::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute child("Child", &m_pointer);
    context.addComplex(child);
}

const std::string& CReferencingOperation::getDescription()
{
    m_description = "does not return any value. this is neede to have parameter-links between elements";
    return m_description;
}

OperandPtr CReferencingOperation::makeDeepCopy() const
{
    OperandPtr copy(new CReferencingOperation(m_pointer));
    copy->setOperandFactory(getOperandFactory());
    return copy;
}

ElementPtr CReferencingOperation::getElement()
{
    return ElementPtr(m_pointer.getElement());
}

// Tells whether the move of an element takes this reference's target along, and where to. The own
// pointer stays unchanged, and resultPosition is written only when the answer is true. Moves of
// single actions are not followed.
bool CReferencingOperation::getReferenceAfterMove(const CElementPointer& oldPosition,
                                                  const CElementPointer& newPosition, CElementPointer& resultPosition)
{
    const bool samePattern = m_pointer.getCombinationNumber() == oldPosition.getCombinationNumber() &&
                             m_pointer.getPatternNumber() == oldPosition.getPatternNumber();
    bool moved = false;
    switch (addressedLevel(oldPosition)) {
    case EAddressed::ePattern:
        // The own segment is not compared: when pattern 3 becomes 5, a reference to segment 2 of
        // pattern 3 counts as moved too. The result is newPosition as given, including its segment
        // and action numbers.
        moved = newPosition.getPatternNumber() != oldPosition.getPatternNumber() && samePattern;
        break;
    case EAddressed::eSegment:
        moved = newPosition.getSegmentNumber() != oldPosition.getSegmentNumber() && samePattern &&
                m_pointer.getSegmentNumber() == oldPosition.getSegmentNumber();
        break;
    default:
        break;
    }
    if (moved) {
        resultPosition.assign(newPosition);
    }
    return moved;
}

void CReferencingOperation::adjustElementPointer(const CElementPointer& positionA, const CElementPointer& positionB,
                                                 bool insert)
{
    // Only an insertion with a pattern in A and a pure pattern position in B changes the pointer.
    if (positionA.getPatternNumber() < 0 || !insert || addressedLevel(positionB) != EAddressed::ePattern) {
        return;
    }
    // With A and B both at pattern 4, a pointer to pattern 1, segment 2 becomes pattern 4, segment
    // 2. With A at 4 and B at 2, it becomes pattern 5. With B above A it stays.
    if (positionB.getPatternNumber() == positionA.getPatternNumber()) {
        m_pointer.pointTo(positionA.getPatternNumber(), m_pointer.getSegmentNumber(), m_pointer.getActionNumber());
    } else if (positionB.getPatternNumber() < positionA.getPatternNumber()) {
        // Takes A's segment and action numbers and loses its own: the editor's insertion and
        // removal of patterns count on exactly this.
        m_pointer.pointTo(positionA.getPatternNumber() + 1, positionA.getSegmentNumber(), positionA.getActionNumber());
    }
}

bool CReferencingOperation::resolveReferenceInformation(const CElementPointer& positionA,
                                                        const CElementPointer& positionB, bool insert)
{
    // Must come before the look-up, which would otherwise find the element at the old position.
    adjustElementPointer(positionA, positionB, insert);
    m_resolvedElement = m_pointer.getElement();
    // True even when no element was found; a null element shows up only in the reverse step, or in
    // an override that checks for it.
    return true;
}

bool CReferencingOperation::resolveReverseReferenceInformation()
{
    // Without a remembered element there is nothing to take a position from, so the pointer keeps
    // its numbers.
    if (m_resolvedElement == nullptr) {
        g_trace.line(TCSI::kTraceWarning,
                     " in CReferencingOperation::resolveReverseReferenceInformation() invalid pointer: "
                     "mypResolvedElement=0 !!!");
        return false;
    }
    // The root is asked of the element now, so the numbers describe its present place.
    m_pointer.setToElement(m_resolvedElement->getRoot(), m_resolvedElement);
    return true;
}

void CReferencingOperation::setElementPointer(const CElementPointer& pointer)
{
    m_pointer.assign(pointer);
    // Otherwise the remembered element would still be the one at the former position, and the
    // reverse step would restore that.
    resolvePosition();
}

void CReferencingOperation::setOwnerElement(const ElementPtr& element)
{
    // Without an owner there is no tree to search, so the remembered element, the root and the
    // position are all given up and nothing is resolved.
    if (element.isNull()) {
        m_resolvedElement = nullptr;
        m_pointer.setRoot(nullptr);
        m_pointer.invalidate();
        return;
    }
    // Positions are looked up in the tree the owner belongs to, so the root has to be set before
    // resolving.
    m_pointer.setRoot(element->getRoot());
    resolvePosition();
}

// Looks up the element without shifting the position, since false makes adjustElementPointer
// return at once. The call is virtual, so on a finished property operation it refreshes the
// parameter as well.
void CReferencingOperation::resolvePosition()
{
    static_cast<void>(resolveReferenceInformation(noPosition(), noPosition(), false));
}

} // namespace USP
