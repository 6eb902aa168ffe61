#include "stitch_processor/USP/operands/CConstantOperation.h"

#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace USP {

void CConstantOperation::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<double> value("Value", &m_value, true);
    context.addSimple(value);
}

const std::string& CConstantOperation::getDescription()
{
    m_description = "returns a constant value";
    return m_description;
}

bool CConstantOperation::getValue(double* destination)
{
    if (destination == nullptr) {
        return false;
    }
    *destination = m_value;
    return true;
}

OperandPtr CConstantOperation::makeDeepCopy() const
{
    OperandPtr copy(new CConstantOperation(m_value));
    copy->setOperandFactory(getOperandFactory());
    return copy;
}

} // namespace USP
