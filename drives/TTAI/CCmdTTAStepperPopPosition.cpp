/*
 * Binds the shared pop logic of APopPositionCmd to the tension stepper; the command itself only
 * supplies its registration, the push command's class name and an empty serialize.
 */
#include "drives/TTAI/CCmdTTAStepperPopPosition.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace TTAI {

void CCmdTTAStepperPopPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdTTAStepperPopPosition>);
}

CCmdTTAStepperPopPosition::CCmdTTAStepperPopPosition() : APopPositionCmd(CCmdTTAStepperPushPosition::kClassName) {}

CCmdTTAStepperPopPosition::~CCmdTTAStepperPopPosition() = default;

void CCmdTTAStepperPopPosition::serialize(SERI::ISerContext&) {}

} // namespace TTAI
