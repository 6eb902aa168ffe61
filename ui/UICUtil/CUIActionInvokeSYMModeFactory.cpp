#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"

#include "messaging/MSBI/CMsgEnterEmbroideryMode.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/MSBI/CMsgEnterPreviousMode.h"
#include "messaging/MSBI/CMsgEnterPreviousRunMode.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICUtil {

using Action = CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode;

bool CUIActionInvokeSYMModeFactory::resolveRelations()
{
    return checkMsgBus("CUIActionInvokeSYMModeFactory");
}

void CUIActionInvokeSYMModeFactory::terminate()
{
    UICI::IUIThing::terminate();
    delete this;
}

Action* CUIActionInvokeSYMModeFactory::createEnterInitialModeAction()
{
    return new Action(Action::eEnterInitialMode, 0, 0);
}

Action* CUIActionInvokeSYMModeFactory::createEnterRunModeAction(std::int32_t runMode, std::int32_t subMode)
{
    return new Action(Action::eEnterRunMode, runMode, subMode);
}

Action* CUIActionInvokeSYMModeFactory::createEnterPreviousModeAction()
{
    return new Action(Action::eEnterPreviousMode, 0, 0);
}

Action* CUIActionInvokeSYMModeFactory::createEnterPreviousRunModeAction()
{
    return new Action(Action::eEnterPreviousRunMode, 0, 0);
}

Action* CUIActionInvokeSYMModeFactory::createTerminateSystemAction()
{
    return new Action(Action::eTerminateSystem, 0, 0);
}

void Action::execute(float)
{
    sendModeMessage();
}

void Action::sendModeMessage()
{
    const MSBI::IMsg* message = nullptr;
    switch (m_kind) {
    case eEnterInitialMode:
        message = new MSBI::CMsgEnterInitialMode();
        break;
    case eEnterRunMode:
        switch (m_runMode) {
        case 0:
            message = new MSBI::CMsgEnterSewingMode();
            break;
        case 1:
            message = new MSBI::CMsgEnterEmbroideryMode();
            break;
        case 2:
            message = new MSBI::CMsgEnterServiceMode(m_subMode);
            break;
        case 3:
            message = new MSBI::CMsgEnterSetupMode(m_subMode);
            break;
        case 4:
            message = new MSBI::CMsgEnterProductionTestMode(m_subMode);
            break;
        case 6:
            message = new MSBI::CMsgEnterStitchRegulatorMode(m_subMode);
            break;
        default:
            TCSI_ASSERT_AT(false, 155);
            return;
        }
        break;
    case eEnterPreviousMode:
        message = new MSBI::CMsgEnterPreviousMode();
        break;
    case eEnterPreviousRunMode:
        message = new MSBI::CMsgEnterPreviousRunMode();
        break;
    case eTerminateSystem:
        message = new MSBI::CMsgTerminateSystem();
        break;
    default:
        return;
    }
    sendBusMsg(message);
}

} // namespace UICUtil
