/*
 * Supplies the analog part of the point-to-variable command: the failure texts and the read
 * itself, while the base looks up the point, runs the command and writes the variable.
 */
#include "io/IOPI/commands/CCmdIOPAnalogInputToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"

namespace IOPI {

void CCmdIOPAnalogInputToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPAnalogInputToVariable>);
}

CCmdIOPAnalogInputToVariable::CCmdIOPAnalogInputToVariable()
    : APointToVariableCmd({"Invalid AnalogInput ", TCSI::kTraceError, "Cant read from AnalogInput ", TCSI::kTraceError})
{
}

CCmdIOPAnalogInputToVariable::~CCmdIOPAnalogInputToVariable() = default;

bool CCmdIOPAnalogInputToVariable::readPoint(IAnalogInput& point, std::int32_t& value)
{
    // The base calls this only with a point it has found.
    return point.read(value, 1);
}

} // namespace IOPI
