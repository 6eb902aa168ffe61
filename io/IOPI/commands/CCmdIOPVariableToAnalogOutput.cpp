#include "io/IOPI/commands/CCmdIOPVariableToAnalogOutput.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace IOPI {

void CCmdIOPVariableToAnalogOutput::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPVariableToAnalogOutput>);
}

CCmdIOPVariableToAnalogOutput::CCmdIOPVariableToAnalogOutput() : AVariableToOutputCmd("AnalogOutput") {}

CCmdIOPVariableToAnalogOutput::~CCmdIOPVariableToAnalogOutput() = default;

} // namespace IOPI
