/*
 * Tests a parameter's effective value against a fixed number. doExecute() resolves the name and
 * starts the check, and evaluate() gives the verdict through holds(). Values without a usable
 * number are sorted out before any operator is looked at.
 */
#include "parameters/PARI/CCmdPARCompareParameter.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

namespace {

// Whether the parameter's value can be compared as a number: a boolean, or a long or float that
// holds a value.
bool isComparable(const CParameter& parameter, const CVariant& value)
{
    const std::uint16_t type = parameter.getType();
    if (type == CVariant::eBool) {
        // The type belongs to the parameter and the scalar test to the value actually held, so
        // both must agree before a number is read.
        return value.isScalar();
    }
    return (type == CVariant::eLong || type == CVariant::eFloat) &&
           parameter.hasNumericValue(CParameter::eTemporaryLayer, true) && value.isScalar();
}

} // namespace

void CCmdPARCompareParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARCompareParameter>);
}

CCmdPARCompareParameter::CCmdPARCompareParameter() = default;

CCmdPARCompareParameter::~CCmdPARCompareParameter() = default;

void CCmdPARCompareParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Comparison", m_comparison);
    SERI::addSimple(context, "TargetValue", m_targetValue);
}

void CCmdPARCompareParameter::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    checkOrWait(m_timeoutMs);
}

bool CCmdPARCompareParameter::evaluate(const ParameterConstPtr& parameter) const
{
    const VariantConstPtr value = effectiveValue(parameter);
    // This exit comes before the operator is examined, so an unknown operator gives false here
    // without a trace.
    if (value.isNull() || !isComparable(*parameter, *value)) {
        return m_comparison == "!=";
    }
    // Both sides are 32-bit floats, so large longs lose digits: 16777217 becomes 16777216 and then
    // equals a target of 16777216.
    const float x = value->getFloat();
    const float target = m_targetValue;
    if (m_comparison == "<") return x < target;
    if (m_comparison == "<=") return x <= target;
    if (m_comparison == "==") return x == target;
    if (m_comparison == ">") return x > target;
    if (m_comparison == ">=") return x >= target;
    if (m_comparison == "!=") return x != target;
    trace("Invalid Comparison: " + m_comparison, TCSI::kTraceError);
    return false;
}

} // namespace PARI
