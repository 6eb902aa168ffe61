/*
 * Turns a triggered UI action into one message on the bus: execute asks the virtual makeMessage
 * for a new message and hands it to sendBusMsg, so a subclass decides only the message type and
 * passes on the argument given at construction. A null message sends nothing.
 */
#include "ui/UICSrc/CUIActionSrc.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICSrc/UICSrcTrace.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICSrc {

bool CUIActionSrc::create()
{
    // The reference is taken before the base's create step, so it is held even when that step
    // returns false; terminate undoes both in reverse order.
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

void CUIActionSrc::terminate()
{
    UICI::IUIThing::terminate();
    // This may be the last reference, so it goes after the thing's own terminate step and no
    // member is touched behind it.
    UICI::IUIAction::release();
}

bool CUIActionSrc::resolveRelations()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    // The manager is tested first, so getMsgBus is not called through a null pointer.
    if (manager == nullptr || manager->getMsgBus() == nullptr) {
        g_trace.line(TCSI::kTraceFatalError, "CUIActionSrc: no MSBI::IMsgBusMGR available!");
        return false;
    }
    return true;
}

void CUIActionSrc::execute(float /*argument*/)
{
    if (MSBI::IMsg* message = makeMessage(); message != nullptr) {
        UICUtil::sendBusMsg(message);
    }
}

MSBI::IMsg* CUIActionPTMode::makeMessage() const
{
    return new MSBI::CMsgEnterProductionTestMode(getArgument());
}

MSBI::IMsg* CUIActionSrcCommand::makeMessage() const
{
    return new MSBI::CMsgSrcCommand(getArgument());
}

MSBI::IMsg* CUIActionSrcMode::makeMessage() const
{
    return new MSBI::CMsgEnterServiceMode(getArgument());
}

} // namespace UICSrc
