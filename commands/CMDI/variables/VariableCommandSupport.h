#pragma once
// What the commands on session variables share: reaching a command's variables, leaving their
// observers, and computing "Name1" op "Name2" by the operand rule of the calculation factory.
// The parameter commands use them too. Thread: the command's session's.
#include "commands/CMDI/variables/CCalculationFactory.h"
#include "commands/CMDI/variables/CVariableContext.h"

#include <string>

namespace CMDI {

class ICmd;

// The variables of the command's session; made when missing if create is set, else null when
// there are none yet. Null for a command without a session.
CCmdSession::CVariableContext* variablesOf(const ICmd& command, bool create);

// Takes the observer off the variables of the command's session, when there are any. Commands
// that watch variables call it when they end watching and when they are deleted, so that no
// observer entry outlives its command.
void leaveVariableObservers(const ICmd& command, CCmdSession::CVariableContext::IVariableChangedCB& observer);

enum class CalculationOutcome {
    eCalculated,
    eOperandNotFound, // "Name1" or "Name2" is neither a variable nor a number
    eRefused,         // the operator refused the operands, or the calculation is unknown
};

// Resolves both operands, "Name1" first, and applies the calculation to them.
CalculationOutcome calculateOperands(const CCmdSession::CVariableContext* variables, const std::string& name1,
                                     const CCalculationFactory::ICalculation& calculation, const std::string& name2,
                                     double& result);

// "Variable1: <name1> or Variable2: <name2> not found".
std::string operandsNotFoundText(const std::string& name1, const std::string& name2);

} // namespace CMDI
