#include "stitch_processor/USP/editing/EditCommandReferences.h"

#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include <cstdint>

namespace USP::editrefs {

bool isSlotName(const std::string& name)
{
    return name == "Offset X" || name == "Extent X" || name == "Extent Y";
}

OperandPtr getSlot(AElement& segment, const std::string& name)
{
    if (name == "Offset X") {
        return segment.getRefOffX();
    }
    if (name == "Extent X") {
        return segment.getRefExtX();
    }
    if (name == "Extent Y") {
        return segment.getRefExtY();
    }
    return OperandPtr();
}

void setSlot(AElement& segment, const std::string& name, const OperandPtr& operand)
{
    if (name == "Offset X") {
        segment.setRefOffX(operand);
    } else if (name == "Extent X") {
        segment.setRefExtX(operand);
    } else if (name == "Extent Y") {
        segment.setRefExtY(operand);
    }
}

std::int32_t referredId(const OperandPtr& operand)
{
    const PARI::ParameterPtr parameter = operand->getParameter();
    return parameter.isNull() ? -1 : parameter->getId();
}

void setPropertyReference(AElement& segment, std::int32_t id, const OperandPtr& operand)
{
    // The segment answers whether it took the operand; the commands record what they set either
    // way, as the machine does.
    static_cast<void>(segment.setRefProperty(static_cast<std::uint16_t>(id), operand));
}

bool restore(AElement& segment, const std::string& name, const OperandPtr& operand)
{
    if (isSlotName(name)) {
        setSlot(segment, name, operand);
        return true;
    }
    const std::int32_t id = operand->getOperandType() == IOperand::ePropertyOperation ? referredId(operand) : -1;
    if (id < 0) {
        return false;
    }
    setPropertyReference(segment, id, operand);
    return true;
}

} // namespace USP::editrefs
