/*
 * Registers a script command under its class name and, when executed, turns the medium's loop-back
 * answer into one success or failure notification.
 */
#include "persistence/EMFI/CCmdEMFCheckLoopBack.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "persistence/EMFI/IEmfMGR.h"

namespace EMFI {

void CCmdEMFCheckLoopBack::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdEMFCheckLoopBack>);
}

void CCmdEMFCheckLoopBack::serialize(SERI::ISerContext&) {}

void CCmdEMFCheckLoopBack::doExecute()
{
    IEmfMGR* manager = IEmfMGR::getInstance();
    // Null stands for either gap, no manager or no medium, so one check covers both.
    IEmfMGR::IMedium* medium = manager != nullptr ? manager->getMedium() : nullptr;
    if (medium != nullptr && medium->checkLoopBack()) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace EMFI
