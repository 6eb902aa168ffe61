#include "stitch_processor/USP/operands/CHeightOfOperation.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

const std::string& CHeightOfOperation::getDescription()
{
    m_description = "returns the height of the referenced element, i.e. the y-extent.";
    return m_description;
}

bool CHeightOfOperation::getValue(double* destination)
{
    AElement* element = m_pointer.getElement();
    if (element == nullptr || destination == nullptr) {
        return false;
    }
    return element->getHeight(*destination);
}

OperandPtr CHeightOfOperation::makeDeepCopy() const
{
    OperandPtr copy(new CHeightOfOperation(m_pointer));
    copy->setOperandFactory(getOperandFactory());
    return copy;
}

} // namespace USP
