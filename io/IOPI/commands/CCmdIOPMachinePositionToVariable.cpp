/*
 * Adds to APointToVariableCmd<IMachinePosition> what is particular to this command: the texts and
 * trace levels of its two failures and the read of a position.
 */
#include "io/IOPI/commands/CCmdIOPMachinePositionToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"

namespace IOPI {

void CCmdIOPMachinePositionToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdIOPMachinePositionToVariable>);
}

CCmdIOPMachinePositionToVariable::CCmdIOPMachinePositionToVariable()
    : APointToVariableCmd(
          {"Invalid MachinePosition ", TCSI::kTraceError, "Cant read from DigitalInput ", TCSI::kTraceError})
{
}

CCmdIOPMachinePositionToVariable::~CCmdIOPMachinePositionToVariable() = default;

bool CCmdIOPMachinePositionToVariable::readPoint(IMachinePosition& point, std::int32_t& value)
{
    // False, the answer to a refused read, goes back unchanged and ends the run with the second
    // text above.
    return point.getPosition(value);
}

} // namespace IOPI
