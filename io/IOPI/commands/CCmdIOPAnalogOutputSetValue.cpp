/*
 * Ties the shared set-value command to analog outputs, giving it the word "AnalogOutput" and
 * registering the class with the command factory under kClassName.
 */
#include "io/IOPI/commands/CCmdIOPAnalogOutputSetValue.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace IOPI {

void CCmdIOPAnalogOutputSetValue::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPAnalogOutputSetValue>);
}

CCmdIOPAnalogOutputSetValue::CCmdIOPAnalogOutputSetValue() : AOutputSetValueCmd("AnalogOutput") {}

CCmdIOPAnalogOutputSetValue::~CCmdIOPAnalogOutputSetValue() = default;

} // namespace IOPI
