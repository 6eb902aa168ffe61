/*
 * Supplies the factory registration and hands the push command's class name to the base
 * APopPositionCmd, which does the actual work of taking the position and moving.
 */
#include "drives/FFXI/CCmdFFXPopPositionMm.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace FFXI {

void CCmdFFXPopPositionMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFXPopPositionMm>);
}

CCmdFFXPopPositionMm::CCmdFFXPopPositionMm() : APopPositionCmd(CCmdFFXPushPositionMm::kClassName) {}

CCmdFFXPopPositionMm::~CCmdFFXPopPositionMm() = default;

void CCmdFFXPopPositionMm::serialize(SERI::ISerContext&) {}

} // namespace FFXI
