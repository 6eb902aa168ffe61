/*
 * Reads one property of another element, addressed by the inherited position and a parameter id.
 * The value and the validity check look the parameter up afresh on each call, whereas resolving
 * stores a parameter, possibly one reached through a reference property. The reverse step takes
 * the id back from that stored parameter, so resolving has to come before it.
 */
#include "stitch_processor/USP/operands/CPropertyOperation.h"

#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/AElement.h"

#include <limits>

namespace USP {

namespace {

std::int32_t parameterIdOf(IOperand& other)
{
    if (auto* property = dynamic_cast<CPropertyOperation*>(&other)) {
        return property->getParameterId();
    }
    PARI::ParameterPtr parameter = other.getParameter();
    return parameter.isNull() ? -1 : static_cast<std::int32_t>(parameter->getId());
}

} // namespace

CPropertyOperation::CPropertyOperation(const CElementPointer& pointer, std::int32_t parameterId)
    : CReferencingOperation(pointer), m_parameterId(parameterId)
{
    // The base constructor has resolved already, but a virtual call made there reaches only the
    // base version; the parameter has to be resolved here. The empty positions and false leave the
    // position as it is.
    static_cast<void>(resolveReferenceInformation(CElementPointer(), CElementPointer(), false));
}

CPropertyOperation::CPropertyOperation(IOperand& other)
    : CReferencingOperation(other), m_parameterId(parameterIdOf(other))
{
    static_cast<void>(resolveReferenceInformation(CElementPointer(), CElementPointer(), false));
}

void CPropertyOperation::serialize(SERI::ISerContext& context)
{
    CReferencingOperation::serialize(context);
    SERI::CSimpleAttribute<std::int32_t> parameterId("ParameterId", &m_parameterId, true);
    context.addSimple(parameterId);
}

const std::string& CPropertyOperation::getDescription()
{
    m_description = "returns the value of a property of an element";
    return m_description;
}

bool CPropertyOperation::getValue(double* destination)
{
    PARI::ParameterPtr parameter = getParameter();
    // Asks with the same layer and flag as the read below, so that the read finds the value
    // confirmed here.
    if (destination == nullptr || !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    *destination = parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble();
    return true;
}

bool CPropertyOperation::isValid() const
{
    return !getParameter().isNull();
}

OperandPtr CPropertyOperation::makeDeepCopy() const
{
    OperandPtr copy(new CPropertyOperation(m_pointer, m_parameterId));
    // The constructor resolves the copy anew but knows nothing of the factory, which is therefore
    // handed over separately.
    copy->setOperandFactory(getOperandFactory());
    return copy;
}

PARI::ParameterPtr CPropertyOperation::getParameter() const
{
    AElement* element = m_pointer.getElement();
    // Ids are kept in 32 bits but looked up in 16. Without the upper limit, 65536 would be cut to
    // 0 and name a different property.
    if (element == nullptr || m_parameterId < 0 || m_parameterId > std::numeric_limits<std::uint16_t>::max()) {
        return PARI::ParameterPtr();
    }
    return element->getProperty(static_cast<std::uint16_t>(m_parameterId));
}

bool CPropertyOperation::resolveReferenceInformation(const CElementPointer& positionA, const CElementPointer& positionB,
                                                     bool insert)
{
    // The base answers true in every case, so its result says nothing; the call matters because it
    // adjusts the position before the look-ups below.
    static_cast<void>(CReferencingOperation::resolveReferenceInformation(positionA, positionB, insert));
    m_resolvedParameter = getParameter();
    AElement* element = m_pointer.getElement();
    if (element == nullptr) {
        return false;
    }
    if (m_parameterId >= 0 && m_parameterId <= std::numeric_limits<std::uint16_t>::max()) {
        OperandPtr reference = element->getRefProperty(static_cast<std::uint16_t>(m_parameterId));
        if (!reference.isNull()) {
            // If property 12 is computed by an operand naming parameter 40, parameter 40 is stored
            // and the reverse step turns the id into 40. An operand without a parameter leaves
            // null and makes the answer false.
            m_resolvedParameter = reference->getParameter();
        }
    }
    return !m_resolvedParameter.isNull();
}

bool CPropertyOperation::resolveReverseReferenceInformation()
{
    if (m_resolvedParameter.isNull()) {
        // With -1 the operation finds no parameter until a new id is set.
        m_parameterId = -1;
        return false;
    }
    static_cast<void>(CReferencingOperation::resolveReverseReferenceInformation());
    m_parameterId = m_resolvedParameter->getId();
    return true;
}

void CPropertyOperation::setOwnerElement(const ElementPtr& element)
{
    // The base returns early for a null element without resolving, so the stored parameter must be
    // dropped here. For a real element the base resolves through the virtual call, which refreshes
    // it.
    if (element.isNull()) {
        m_resolvedParameter = PARI::ParameterPtr();
    }
    CReferencingOperation::setOwnerElement(element);
}

} // namespace USP
