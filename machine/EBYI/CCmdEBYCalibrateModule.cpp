/*
 * Fills in the base's hoop-status wait for calibration: its own request, its rule for the answer
 * and its time limit.
 */
#include "machine/EBYI/CCmdEBYCalibrateModule.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"

namespace EBYI {

void CCmdEBYCalibrateModule::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdEBYCalibrateModule>);
}

CCmdEBYCalibrateModule::CCmdEBYCalibrateModule() : AEbyHoopStatusCmd(10000) {}

CCmdEBYCalibrateModule::~CCmdEBYCalibrateModule() = default;

void CCmdEBYCalibrateModule::serialize(SERI::ISerContext&) {}

void CCmdEBYCalibrateModule::sendRequest()
{
    // The command is itself the message's sender, so this is the inherited send().
    send();
}

bool CCmdEBYCalibrateModule::isSuccess(const CMsgEBYHoopStatus& status) const
{
    return status.getMovingStatus() == 1;
}

} // namespace EBYI
