/*
 * Supplies the digital part of the point-to-variable command: its failure texts with their levels
 * and the read itself. The base does the lookup and writes the variable.
 */
#include "io/IOPI/commands/CCmdIOPDigitalInputToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"

namespace IOPI {

void CCmdIOPDigitalInputToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPDigitalInputToVariable>);
}

CCmdIOPDigitalInputToVariable::CCmdIOPDigitalInputToVariable()
    : CCmdIOPDigitalInputToVariable(
          {"Invalid DigitalInput ", TCSI::kTraceError, "Cant read from DigitalInput ", TCSI::kTraceWarning})
{
}

// Passes a derived command's own texts and levels on, so that it shares readPoint and differs only
// in its traces.
CCmdIOPDigitalInputToVariable::CCmdIOPDigitalInputToVariable(const Failures& failures) : APointToVariableCmd(failures)
{
}

CCmdIOPDigitalInputToVariable::~CCmdIOPDigitalInputToVariable() = default;

bool CCmdIOPDigitalInputToVariable::readPoint(IDigitalInput& point, std::int32_t& value)
{
    return point.read(value);
}

} // namespace IOPI
