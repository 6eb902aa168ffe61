/*
 * Lets a script wait until a comparison of two operands holds. readFrom() fills the attributes and
 * resolves the comparison, so that test() can run repeatedly without a new lookup. doExecute()
 * tests at once and otherwise starts the wait; variableChanged() then tests again and ends the
 * command at the first success.
 */
#include "commands/CMDI/variables/CCmdCompareVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdCompareVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdCompareVariable>);
}

// m_comparisonName is declared before m_comparison, so it is already constructed when this lookup
// reads it; keep that member order.
CCmdCompareVariable::CCmdCompareVariable()
    : m_comparison(&CCalculationFactory::getInstance().getCalculation(m_comparisonName))
{
}

CCmdCompareVariable::~CCmdCompareVariable() = default;

SERI::IInputStreamer& CCmdCompareVariable::readFrom(SERI::IInputStreamer& streamer)
{
    ICmd::readFrom(streamer);
    // Must follow the base call, which reads the name; done earlier, the lookup would use the
    // previous name.
    m_comparison = &CCalculationFactory::getInstance().getCalculation(m_comparisonName);
    return streamer;
}

void CCmdCompareVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Name1", m_name1);
    SERI::addSimple(context, "Comparison", m_comparisonName);
    SERI::addSimple(context, "Name2", m_name2);
}

bool CCmdCompareVariable::test()
{
    const CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    if (variables == nullptr) {
        return false;
    }
    double result = 0;
    switch (calculateOperands(variables, m_name1, *m_comparison, m_name2, result)) {
    case CalculationOutcome::eCalculated:
        // Any result other than 0 counts as true: 1 or -0.5 holds, 0 does not.
        return result != 0;
    case CalculationOutcome::eOperandNotFound:
        trace(operandsNotFoundText(m_name1, m_name2), TCSI::kTraceError);
        return false;
    case CalculationOutcome::eRefused:
        trace("Invalid Comparison: " + m_comparisonName, TCSI::kTraceError);
        return false;
    }
    return false;
}

void CCmdCompareVariable::doExecute()
{
    // Checked here as well as in test(), whose plain false would lead to a wait instead of a
    // failure.
    CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    if (variables == nullptr) {
        notifyFailed("Missing Variable Context");
        return;
    }
    if (test()) {
        notifySuccessful();
        return;
    }
    waitForChange(*variables, m_timeoutMs);
}

void CCmdCompareVariable::variableChanged(const std::string& name, double)
{
    // The passed value is not needed, since test() reads both operands again.
    if (!isRunning() || (name != m_name1 && name != m_name2)) {
        return;
    }
    if (test()) {
        notifySuccessful();
    }
}

} // namespace CMDI
