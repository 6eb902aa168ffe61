/*
 * Calculates with two operands and stores the result as a session variable. The operator is fixed
 * when the command is read, while the operands are looked up at each calculation, so they follow
 * the variables.
 */
#include "commands/CMDI/variables/CCmdCalculateVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdCalculateVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdCalculateVariable>);
}

// m_calculationName is declared before m_calculation and so is already constructed here. The
// pointer is therefore never null, even before readFrom.
CCmdCalculateVariable::CCmdCalculateVariable()
    : m_calculation(&CCalculationFactory::getInstance().getCalculation(m_calculationName))
{
}

CCmdCalculateVariable::~CCmdCalculateVariable() = default;

SERI::IInputStreamer& CCmdCalculateVariable::readFrom(SERI::IInputStreamer& streamer)
{
    ICmd::readFrom(streamer);
    m_calculation = &CCalculationFactory::getInstance().getCalculation(m_calculationName);
    return streamer;
}

void CCmdCalculateVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "NameResult", m_nameResult);
    SERI::addSimple(context, "Name1", m_name1);
    SERI::addSimple(context, "Calculation", m_calculationName);
    SERI::addSimple(context, "Name2", m_name2);
}

// Returns the outcome instead of notifying, because the permanent command calls this again after
// it has already succeeded. The result is stored only when calculated, so a failure leaves the old
// value in place.
CalculationOutcome CCmdCalculateVariable::calculate()
{
    CCmdSession::CVariableContext* variables = variablesOf(*this, true);
    double result = 0;
    const CalculationOutcome outcome = calculateOperands(variables, m_name1, *m_calculation, m_name2, result);
    if (outcome == CalculationOutcome::eCalculated) {
        variables->setVariable(m_nameResult, result);
    }
    return outcome;
}

void CCmdCalculateVariable::doExecute()
{
    switch (calculate()) {
    case CalculationOutcome::eCalculated:
        notifySuccessful();
        return;
    case CalculationOutcome::eOperandNotFound:
        notifyFailed(operandsNotFoundText(m_name1, m_name2));
        return;
    case CalculationOutcome::eRefused:
        notifyFailed("Invalid Calculation: " + m_calculationName);
        return;
    }
}

} // namespace CMDI
