/*
 * Ties the shared set-value command to digital outputs, giving it the word "DigitalOutput" and
 * registering the class with the command factory under kClassName.
 */
#include "io/IOPI/commands/CCmdIOPDigitalOutputSetValue.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace IOPI {

void CCmdIOPDigitalOutputSetValue::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPDigitalOutputSetValue>);
}

CCmdIOPDigitalOutputSetValue::CCmdIOPDigitalOutputSetValue() : AOutputSetValueCmd("DigitalOutput") {}

CCmdIOPDigitalOutputSetValue::~CCmdIOPDigitalOutputSetValue() = default;

} // namespace IOPI
