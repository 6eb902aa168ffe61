/*
 * Turns run mode numbers and the shutdown request into messages on the bus; the object holds no
 * mode itself and does not wait for the change to happen.
 */
#include "ui/UICTalix0/CUIChangeRunMode.h"

#include "framework/SYM/CSystemMGR.h"
#include "messaging/MSBI/CMsgEnterEmbroideryMode.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICTalix0 {

bool CUIChangeRunMode::create()
{
    return true;
}

bool CUIChangeRunMode::resolveRelations()
{
    SYM::CSystemMGR::instance();
    return true;
}

// Ends the object's life, so it must have been made with new and nobody may use it afterwards. The
// base's step comes first because it still needs the object.
void CUIChangeRunMode::terminate()
{
    UICI::IUIThing::terminate();
    delete this;
}

void CUIChangeRunMode::changeRunMode(std::int32_t runMode)
{
    const MSBI::IMsg* message = nullptr;
    switch (runMode) {
    case 0:
        message = new MSBI::CMsgEnterSewingMode();
        break;
    case 1:
        message = new MSBI::CMsgEnterEmbroideryMode();
        break;
    case 2:
        message = new MSBI::CMsgEnterServiceMode(0);
        break;
    case 3:
        message = new MSBI::CMsgEnterSetupMode(1);
        break;
    case 4:
        message = new MSBI::CMsgEnterProductionTestMode(0);
        break;
    case 6:
        message = new MSBI::CMsgEnterStitchRegulatorMode(6);
        break;
    default:
        // Mode 5 and any other number without a case leave here, so a null message never reaches
        // the bus; 3, by contrast, sends CMsgEnterSetupMode(1).
        return;
    }
    UICUtil::sendBusMsg(message);
}

void CUIChangeRunMode::terminateSystem()
{
    UICUtil::sendBusMsg(new MSBI::CMsgTerminateSystem());
}

} // namespace UICTalix0
