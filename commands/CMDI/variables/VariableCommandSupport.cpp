#include "commands/CMDI/variables/VariableCommandSupport.h"

#include "commands/CMDI/core/ICmd.h"

namespace CMDI {

CCmdSession::CVariableContext* variablesOf(const ICmd& command, bool create)
{
    CCmdSession* session = command.getSession();
    return session != nullptr ? session->getVariableContext(create) : nullptr;
}

void leaveVariableObservers(const ICmd& command, CCmdSession::CVariableContext::IVariableChangedCB& observer)
{
    if (CCmdSession::CVariableContext* variables = variablesOf(command, false)) {
        variables->removeObserver(&observer);
    }
}

CalculationOutcome calculateOperands(const CCmdSession::CVariableContext* variables, const std::string& name1,
                                     const CCalculationFactory::ICalculation& calculation, const std::string& name2,
                                     double& result)
{
    double first = 0;
    double second = 0;
    if (!CCalculationFactory::getOperand(variables, name1, first) ||
        !CCalculationFactory::getOperand(variables, name2, second)) {
        return CalculationOutcome::eOperandNotFound;
    }
    return calculation.calculate(first, second, result) ? CalculationOutcome::eCalculated
                                                        : CalculationOutcome::eRefused;
}

std::string operandsNotFoundText(const std::string& name1, const std::string& name2)
{
    return "Variable1: " + name1 + " or Variable2: " + name2 + " not found";
}

} // namespace CMDI
