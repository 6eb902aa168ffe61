/*
 * Gives the width of the element at the stored position, looked up anew on each evaluation.
 */
#include "stitch_processor/USP/operands/CWidthOfOperation.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

const std::string& CWidthOfOperation::getDescription()
{
    m_description = "returns the width of the referenced element, i.e. the x-range. this is always positive!";
    return m_description;
}

bool CWidthOfOperation::getValue(double* destination)
{
    // Asks the position itself, not m_resolvedElement.
    AElement* element = m_pointer.getElement();
    if (element == nullptr || destination == nullptr) {
        return false;
    }
    return element->getWidth(*destination);
}

OperandPtr CWidthOfOperation::makeDeepCopy() const
{
    // The constructor takes only the position, so the factory has to be handed over separately.
    OperandPtr copy(new CWidthOfOperation(m_pointer));
    copy->setOperandFactory(getOperandFactory());
    return copy;
}

} // namespace USP
