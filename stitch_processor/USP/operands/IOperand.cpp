/*
 * Gives the nodes of an operand tree their common behaviour: a list of child operands, default
 * answers for the specialised requests, and an intrusive reference count. Reference and owner
 * requests run down the tree through the children, while most of the other defaults stop the
 * program unless a derived class overrides them. The child list may contain empty entries, so each
 * walk over it tests for null.
 */
#include "stitch_processor/USP/operands/IOperand.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

IOperand::~IOperand() = default;

void IOperand::addControlLinkObserver(IControlLinkObserver*)
{
    TCSI_ASSERT(false);
}

const std::string& IOperand::getDescription()
{
    m_description = "...default operand description...";
    return m_description;
}

ElementPtr IOperand::getElement()
{
    USP_TRACE_AND_STOP("IOperand::getElement()  only valid for referencing operations!");
}

CElementPointer& IOperand::getElementPointer()
{
    USP_TRACE_AND_STOP("IOperand::getElementPointer()  override needed!");
}

PARI::ParameterPtr IOperand::getParameter() const
{
    USP_TRACE_AND_STOP("IOperand::getParameter()  base class does nothing");
}

bool IOperand::getReferenceAfterMove(const CElementPointer&, const CElementPointer&, CElementPointer&)
{
    return false;
}

AElement* IOperand::getResolvedElement()
{
    // A harmless answer instead of a stop, so a caller may ask an operand of whatever type without
    // checking it first.
    return nullptr;
}

void IOperand::notify()
{
    USP_TRACE_AND_STOP("IOperand::notify()  base class does nothing");
}

void IOperand::removeAllControlLinkObservers()
{
    USP_TRACE_AND_STOP("IOperand::removeAllControlLinkObservers()  base class does nothing");
}

void IOperand::removeControlLinkObserver(IControlLinkObserver*)
{
    TCSI_ASSERT(false);
}

void IOperand::reset()
{
    USP_TRACE_AND_STOP("IOperand::reset()  base class does nothing");
}

bool IOperand::resolveReferenceInformation(const CElementPointer& positionA, const CElementPointer& positionB,
                                           bool insert)
{
    // A failing child does not end the loop, since the later ones must still adjust their
    // positions. With three children and the second failing, the third is still resolved and the
    // answer is false; without children it is true.
    bool resolved = true;
    for (const OperandPtr& operand : m_operands) {
        if (!operand.isNull() && !operand->resolveReferenceInformation(positionA, positionB, insert)) {
            resolved = false;
        }
    }
    return resolved;
}

bool IOperand::resolveReverseReferenceInformation()
{
    // Here too the walk continues after a failure, so that the remaining children are renumbered.
    bool resolved = true;
    for (const OperandPtr& operand : m_operands) {
        if (!operand.isNull() && !operand->resolveReverseReferenceInformation()) {
            resolved = false;
        }
    }
    return resolved;
}

void IOperand::setElementPointer(const CElementPointer&)
{
    USP_TRACE_AND_STOP("IOperand::setElementPointer()  override needed!");
}

void IOperand::setOwnerElement(const ElementPtr& element)
{
    for (const OperandPtr& operand : m_operands) {
        if (!operand.isNull()) {
            operand->setOwnerElement(element);
        }
    }
}

void IOperand::setParameter(const PARI::ParameterPtr&)
{
    USP_TRACE_AND_STOP("IOperand::setParameter()  override needed!");
}

void IOperand::update()
{
    USP_TRACE_AND_STOP("IOperand::update()  override needed!");
}

void IOperand::addOperand(const OperandPtr& operand)
{
    // A null or surplus operand is dropped silently; only getNumberOfOperands shows whether it was
    // taken.
    if (operand.isNull() || getNumberOfOperands() >= getAllowedOperandCount()) {
        return;
    }
    m_operands.push_back(operand);
}

OperandPtr IOperand::getOperand(std::int32_t index) const
{
    if (index < 0 || index >= getNumberOfOperands()) {
        return OperandPtr();
    }
    return m_operands[static_cast<std::size_t>(index)];
}

bool IOperand::getOperandValue(std::int32_t index, double* destination) const
{
    OperandPtr operand = getOperand(index);
    if (operand.isNull()) {
        return false;
    }
    // The child's answer is discarded, so a caller should preset the destination: it may keep its
    // old content although true is returned.
    static_cast<void>(operand->getValue(destination));
    return true;
}

void IOperand::setOperand(std::int32_t index, const OperandPtr& operand)
{
    if (operand.isNull() || index < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    // Index 2 on an empty list makes three entries, with 0 and 1 null; getNumberOfOperands counts
    // those too.
    if (m_operands.size() <= slot) {
        m_operands.resize(slot + 1);
    }
    m_operands[slot] = operand;
}

void IOperand::addRef()
{
    // Checked before the increment, because a 16-bit count would go from 65535 to 0.
    TCSI_ASSERT(m_refCount != 0xFFFF);
    ++m_refCount;
}

void IOperand::release()
{
    TCSI_ASSERT(m_refCount > 0);
    // The operand must come from new, and no member may be touched after the delete.
    if (--m_refCount == 0) {
        delete this;
    }
}

} // namespace USP
