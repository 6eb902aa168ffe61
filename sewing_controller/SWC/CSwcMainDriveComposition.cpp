/*
 * Links the drive's start request to the core: while the receiver is active, a request goes to
 * notifyImmediatelyBeforeStart, and the confirmation is given in doConfirmReadyForStart, a
 * separate call, not in the message handler itself.
 */
#include "sewing_controller/SWC/CSwcMainDriveComposition.h"

namespace SWC {

CSwcMainDriveComposition::CSwcMainDriveComposition(ISewingController* aController) : CSwcMainDrive(aController) {}

CSwcMainDriveComposition::~CSwcMainDriveComposition()
{
    deactivate();
}

void CSwcMainDriveComposition::doConfirmReadyForStart(const std::string&)
{
    confirm();
}

void CSwcMainDriveComposition::doRegisterImmediatelyBeforeStart()
{
    activate();
}

void CSwcMainDriveComposition::doUnregisterImmediatelyBeforeStart()
{
    deactivate();
}

void CSwcMainDriveComposition::onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart*)
{
    notifyImmediatelyBeforeStart(0);
}

} // namespace SWC
