#include "io/IOPI/commands/CCmdIOPVariableToDigitalOutput.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace IOPI {

void CCmdIOPVariableToDigitalOutput::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPVariableToDigitalOutput>);
}

CCmdIOPVariableToDigitalOutput::CCmdIOPVariableToDigitalOutput() : AVariableToOutputCmd("DigitalOutput") {}

CCmdIOPVariableToDigitalOutput::~CCmdIOPVariableToDigitalOutput() = default;

} // namespace IOPI
