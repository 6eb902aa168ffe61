/*
 * Supplies the request and the verdict for a hoop detection, while the base class does the waiting
 * in between.
 */
#include "machine/EBYI/CCmdEBYDetectHoop.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"

namespace EBYI {

void CCmdEBYDetectHoop::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdEBYDetectHoop>);
}

CCmdEBYDetectHoop::CCmdEBYDetectHoop() : AEbyHoopStatusCmd(2500) {}

CCmdEBYDetectHoop::~CCmdEBYDetectHoop() = default;

void CCmdEBYDetectHoop::serialize(SERI::ISerContext&) {}

void CCmdEBYDetectHoop::sendRequest()
{
    send();
}

bool CCmdEBYDetectHoop::isSuccess(const CMsgEBYHoopStatus& status) const
{
    // A status of 0, still moving, fails the command just as 2 does.
    return status.getMovingStatus() == 1;
}

} // namespace EBYI
