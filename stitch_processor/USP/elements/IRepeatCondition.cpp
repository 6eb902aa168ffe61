#include "stitch_processor/USP/elements/IRepeatCondition.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <string>

namespace USP {

namespace {

PARI::VariantConstPtr linkedValue(const OperandPtr& link)
{
    if (link.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::ParameterPtr parameter = link->getParameter();
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

// Empty variants count as no value, as the parameter's own hasValue has it.
bool holdsValue(const PARI::VariantConstPtr& value)
{
    return !value.isNull() && !value->isNull();
}

} // namespace

IRepeatCondition::IRepeatCondition(const char* name) : m_name(name != nullptr ? name : "") {}

IRepeatCondition::~IRepeatCondition() = default;

bool IRepeatCondition::isFulfilledAfter(double)
{
    return false;
}

void IRepeatCondition::addRef()
{
    TCSI_ASSERT(m_refCount != 0xFFFF);
    ++m_refCount;
}

void IRepeatCondition::release()
{
    TCSI_ASSERT(m_refCount > 0);
    if (--m_refCount == 0) {
        delete this;
    }
}

OperandPtr IRepeatCondition::keepLink(const OperandPtr& operand)
{
    if (operand.isNull()) {
        return OperandPtr();
    }
    const std::int32_t type = operand->getOperandType();
    if (type != IOperand::eControlLink && type != IOperand::eMachineControlLink) {
        return OperandPtr();
    }
    return operand;
}

bool IRepeatCondition::isUsable(const OperandPtr& link)
{
    return !link.isNull() && !link->getParameter().isNull();
}

std::int32_t IRepeatCondition::readLong(const OperandPtr& link)
{
    PARI::VariantConstPtr value = linkedValue(link);
    return holdsValue(value) ? value->getLong() : 0;
}

bool IRepeatCondition::readBool(const OperandPtr& link)
{
    PARI::VariantConstPtr value = linkedValue(link);
    return holdsValue(value) && value->getBool();
}

bool IRepeatCondition::hasValue(const OperandPtr& link)
{
    return holdsValue(linkedValue(link));
}

void IRepeatCondition::writeLong(const OperandPtr& link, std::int32_t value)
{
    if (!link.isNull() && !link->getParameter().isNull()) {
        link->getParameter()->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    }
}

void IRepeatCondition::writeBool(const OperandPtr& link, bool value)
{
    if (!link.isNull() && !link->getParameter().isNull()) {
        link->getParameter()->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    }
}

void IRepeatCondition::traceVerdict(const char* className)
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string text = "\r\n  ";
    text += className;
    text += "( ";
    text += isFulfilled() ? " true " : " false ";
    text += ")\r\n\r\n";
    g_trace.line(TCSI::kTraceInfo, text.c_str());
}

} // namespace USP

// NOTE 1: The counting and the triggered conditions read and write their parameters through their
// links; a link that carries no parameter would have been a null dereference on every question.
// Such a link counts as a missing member whenever the condition is asked (its parameter may be set
// later): the condition is then never fulfilled and never steps.
