#include "stitch_processor/USP/operands/CArithmeticOperation.h"

#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/operands/IOperandFactory.h"

#include <algorithm>

namespace USP {

SERI::IInputStreamer& CArithmeticOperation::readFrom(SERI::IInputStreamer& streamer)
{
    m_childBuffer.clear();
    IOperand::readFrom(streamer);
    m_operands.clear();
    // Every child read is taken over by a counted pointer, so that one beyond the allowed count
    // is freed with it.
    for (IOperand* child : m_childBuffer) {
        addOperand(OperandPtr(child));
    }
    m_childBuffer.clear();
    return streamer;
}

SERI::IOutputStreamer& CArithmeticOperation::writeTo(SERI::IOutputStreamer& streamer)
{
    m_childBuffer.clear();
    for (const OperandPtr& operand : m_operands) {
        if (!operand.isNull()) {
            m_childBuffer.push_back(operand.get());
        }
    }
    IOperand::writeTo(streamer);
    m_childBuffer.clear();
    return streamer;
}

void CArithmeticOperation::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<IOperand*>> children("Child", &m_childBuffer, getOperandFactory());
    context.addCollection(children);
}

bool CArithmeticOperation::canAcceptOperandType(std::int32_t operandType) const
{
    return operandType > 0 && operandType < 26 && operandType != eLinkingOperation &&
           operandType != eReferencingOperation;
}

bool CArithmeticOperation::isValid() const
{
    if (getNumberOfOperands() != getAllowedOperandCount()) {
        return false;
    }
    return std::all_of(m_operands.begin(), m_operands.end(),
                       [](const OperandPtr& operand) { return !operand.isNull() && operand->isValid(); });
}

bool CArithmeticOperation::getValue(double* destination)
{
    if (destination == nullptr) {
        return false;
    }
    double values[kMaxOperands] = {0.0, 0.0, 0.0};
    const std::int32_t count = std::min(getAllowedOperandCount(), kMaxOperands);
    for (std::int32_t index = 0; index < count; ++index) {
        if (!getOperandValue(index, &values[index])) {
            return false;
        }
    }
    return compute(values, destination);
}

void CArithmeticOperation::adoptOperands(std::initializer_list<OperandPtr> operands)
{
    for (const OperandPtr& operand : operands) {
        if (operand.isNull()) {
            return;
        }
    }
    for (const OperandPtr& operand : operands) {
        addOperand(operand);
    }
}

void CArithmeticOperation::copyOperandsInto(IOperand& copy) const
{
    copy.setOperandFactory(getOperandFactory());
    for (std::int32_t index = 0; index < getNumberOfOperands(); ++index) {
        OperandPtr operand = getOperand(index);
        if (!operand.isNull()) {
            copy.setOperand(index, operand->makeDeepCopy());
        }
    }
}

} // namespace USP
