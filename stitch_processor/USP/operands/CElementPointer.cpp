#include "stitch_processor/USP/operands/CElementPointer.h"

#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

namespace {

AElement* childOf(const AElement* element, std::int32_t index)
{
    return element == nullptr ? nullptr : element->getChild(index).get();
}

} // namespace

CElementPointer::CElementPointer(AElement* root, bool cyclic) : m_cyclic(cyclic), m_root(root) {}

CElementPointer::CElementPointer(const CElementPointer& other) : SERI::IComplexType(other)
{
    assign(other);
}

CElementPointer& CElementPointer::operator=(const CElementPointer& other)
{
    assign(other);
    return *this;
}

void CElementPointer::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<std::int32_t> combination("CombinationNumber", &m_combinationNumber, true);
    SERI::CSimpleAttribute<std::int32_t> pattern("PatternNumber", &m_patternNumber, true);
    SERI::CSimpleAttribute<std::int32_t> segment("SegmentNumber", &m_segmentNumber, true);
    SERI::CSimpleAttribute<std::int32_t> action("ActionNumber", &m_actionNumber, true);
    context.addSimple(combination);
    context.addSimple(pattern);
    context.addSimple(segment);
    context.addSimple(action);
}

void CElementPointer::assign(const CElementPointer& other)
{
    m_root = other.m_root;
    m_cyclic = other.m_cyclic;
    m_combinationNumber = other.m_combinationNumber;
    m_patternNumber = other.m_patternNumber;
    m_segmentNumber = other.m_segmentNumber;
    m_actionNumber = other.m_actionNumber;
}

void CElementPointer::invalidate()
{
    m_combinationNumber = -1;
    m_patternNumber = -1;
    m_segmentNumber = -1;
    m_actionNumber = -1;
}

AElement* CElementPointer::pointTo(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    m_combinationNumber = 0;
    m_patternNumber = pattern;
    m_segmentNumber = segment;
    m_actionNumber = action;
    return getElementAt(pattern, segment, action);
}

void CElementPointer::setToElement(AElement* root, AElement* element)
{
    if (root == nullptr || element == nullptr) {
        return;
    }
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    if (!element->getElementNumbers(pattern, segment, action)) {
        return;
    }
    m_root = root;
    invalidate();
    pointTo(pattern, segment, action);
}

AElement* CElementPointer::toRoot()
{
    m_combinationNumber = m_root != nullptr ? 0 : -1;
    m_patternNumber = -1;
    m_segmentNumber = -1;
    m_actionNumber = -1;
    return getElement();
}

AElement* CElementPointer::getElementAt(std::int32_t pattern, std::int32_t segment, std::int32_t action) const
{
    if (!isUsable()) {
        return nullptr;
    }
    if (pattern == -1) {
        return segment == -1 && action == -1 ? m_root : nullptr;
    }
    AElement* patternElement = childOf(m_root, pattern);
    if (patternElement == nullptr) {
        return nullptr;
    }
    if (segment == -1) {
        return action == -1 ? patternElement : nullptr;
    }
    AElement* segmentElement = childOf(patternElement, segment);
    if (segmentElement == nullptr || action == -1) {
        return segmentElement;
    }
    return childOf(segmentElement, action);
}

AElement* CElementPointer::getElement() const
{
    return getElementAt(m_patternNumber, m_segmentNumber, m_actionNumber);
}

AElement* CElementPointer::getPattern() const
{
    return isUsable() ? childOf(m_root, m_patternNumber) : nullptr;
}

AElement* CElementPointer::getSegment() const
{
    return childOf(getPattern(), m_segmentNumber);
}

AElement* CElementPointer::getAction() const
{
    return childOf(getSegment(), m_actionNumber);
}

bool CElementPointer::isSame(const CElementPointer& other) const
{
    if (m_root == nullptr || m_root != other.m_root) {
        return false;
    }
    AElement* element = getElement();
    return element != nullptr && element == other.getElement();
}

AElement* CElementPointer::getCommonAncestor(const CElementPointer& other) const
{
    if (m_root == nullptr || m_root != other.m_root || m_combinationNumber == -1 ||
        m_combinationNumber != other.m_combinationNumber) {
        return nullptr;
    }
    if (m_patternNumber == -1 || m_patternNumber != other.m_patternNumber) {
        return getElementAt(-1, -1, -1);
    }
    if (m_segmentNumber == -1 || m_segmentNumber != other.m_segmentNumber) {
        return getElementAt(m_patternNumber, -1, -1);
    }
    if (m_actionNumber == -1 || m_actionNumber != other.m_actionNumber) {
        return getElementAt(m_patternNumber, m_segmentNumber, -1);
    }
    return getElement();
}

AElement* CElementPointer::cutToCommonAncestor(const CElementPointer& other)
{
    if (m_root != other.m_root) {
        invalidate();
        return nullptr;
    }
    if (m_combinationNumber != other.m_combinationNumber) {
        return getElement();
    }
    if (m_patternNumber != other.m_patternNumber) {
        m_patternNumber = -1;
        m_segmentNumber = -1;
        m_actionNumber = -1;
    } else if (m_segmentNumber != other.m_segmentNumber) {
        m_segmentNumber = -1;
        m_actionNumber = -1;
    } else if (m_actionNumber != other.m_actionNumber) {
        m_actionNumber = -1;
    }
    return getElement();
}

void CElementPointer::collectPath(std::vector<AElement*>& path, const AElement* stop) const
{
    for (AElement* element = getElement(); element != nullptr && element != stop; element = element->getParent()) {
        path.push_back(element);
    }
}

AElement* CElementPointer::toParent()
{
    if (m_actionNumber != -1) {
        AElement* segment = getElementAt(m_patternNumber, m_segmentNumber, -1);
        if (segment != nullptr) {
            m_actionNumber = -1;
        }
        return segment;
    }
    if (m_segmentNumber != -1) {
        AElement* pattern = getElementAt(m_patternNumber, -1, -1);
        if (pattern != nullptr) {
            m_segmentNumber = -1;
        }
        return pattern;
    }
    if (m_patternNumber != -1) {
        AElement* root = getElementAt(-1, -1, -1);
        if (root != nullptr) {
            m_patternNumber = -1;
        }
        return root;
    }
    return nullptr;
}

AElement* CElementPointer::toChild(bool last)
{
    AElement* current = getElement();
    if (current == nullptr || m_actionNumber != -1) {
        return nullptr;
    }
    std::int32_t index = 0;
    if (last) {
        index = current->getChildCount() - 1;
        if (index < 0) {
            return nullptr;
        }
    }
    if (m_segmentNumber != -1) {
        return pointTo(m_patternNumber, m_segmentNumber, index);
    }
    if (m_patternNumber != -1) {
        return pointTo(m_patternNumber, index, -1);
    }
    return pointTo(index, -1, -1);
}

AElement* CElementPointer::toFirstChild()
{
    return toChild(false);
}

AElement* CElementPointer::toLastChild()
{
    return toChild(true);
}

AElement* CElementPointer::toNextPattern()
{
    if (m_patternNumber == -1) {
        return nullptr;
    }
    AElement* pattern = getElementAt(m_patternNumber + 1, -1, -1);
    return pattern == nullptr ? nullptr : pointTo(m_patternNumber + 1, -1, -1);
}

AElement* CElementPointer::toNextSegment()
{
    if (m_segmentNumber == -1) {
        return nullptr;
    }
    AElement* segment = getElementAt(m_patternNumber, m_segmentNumber + 1, -1);
    return segment == nullptr ? nullptr : pointTo(m_patternNumber, m_segmentNumber + 1, -1);
}

AElement* CElementPointer::toNextAction()
{
    if (m_actionNumber == -1) {
        return nullptr;
    }
    AElement* action = getElementAt(m_patternNumber, m_segmentNumber, m_actionNumber + 1);
    return action == nullptr ? nullptr : pointTo(m_patternNumber, m_segmentNumber, m_actionNumber + 1);
}

AElement* CElementPointer::toPreviousPattern()
{
    if (m_patternNumber <= 0) {
        return nullptr;
    }
    AElement* pattern = getElementAt(m_patternNumber - 1, -1, -1);
    return pattern == nullptr ? nullptr : pointTo(m_patternNumber - 1, -1, -1);
}

AElement* CElementPointer::toPreviousSegment()
{
    if (m_segmentNumber <= 0) {
        return nullptr;
    }
    AElement* segment = getElementAt(m_patternNumber, m_segmentNumber - 1, -1);
    return segment == nullptr ? nullptr : pointTo(m_patternNumber, m_segmentNumber - 1, -1);
}

AElement* CElementPointer::toPreviousAction()
{
    if (m_actionNumber <= 0) {
        return nullptr;
    }
    AElement* action = getElementAt(m_patternNumber, m_segmentNumber, m_actionNumber - 1);
    return action == nullptr ? nullptr : pointTo(m_patternNumber, m_segmentNumber, m_actionNumber - 1);
}

AElement* CElementPointer::toNextSibling()
{
    AElement* current = getElement();
    if (current == nullptr) {
        return nullptr;
    }
    switch (current->getType()) {
    case AElement::ePattern:
        return toNextPattern();
    case AElement::eSegment:
        return toNextSegment();
    case AElement::eAction:
        return toNextAction();
    default:
        return nullptr;
    }
}

AElement* CElementPointer::toPreviousSibling()
{
    AElement* current = getElement();
    if (current == nullptr) {
        return nullptr;
    }
    switch (current->getType()) {
    case AElement::ePattern:
        return toPreviousPattern();
    case AElement::eSegment:
        return toPreviousSegment();
    case AElement::eAction:
        return toPreviousAction();
    default:
        return nullptr;
    }
}

AElement* CElementPointer::next()
{
    if (m_root == nullptr) {
        invalidate();
        return nullptr;
    }
    if (m_combinationNumber == -1) {
        return toRoot();
    }
    if (AElement* child = toFirstChild()) {
        return child;
    }
    for (AElement* (CElementPointer::*move)() :
         {&CElementPointer::toNextAction, &CElementPointer::toNextSegment, &CElementPointer::toNextPattern}) {
        if (AElement* moved = (this->*move)()) {
            return moved;
        }
    }
    AElement* current = getElement();
    if (current != nullptr && current->getChildCount() > 0) {
        for (std::int32_t* number : {&m_patternNumber, &m_segmentNumber, &m_actionNumber}) {
            if (*number == -1) {
                *number = 0;
                break;
            }
        }
        return getElement();
    }
    if (m_cyclic) {
        return toRoot();
    }
    invalidate();
    return nullptr;
}

} // namespace USP
