/*
 * Posts one rewind message per press, without waiting for the needle to move.
 */
#include "ui/UICSew/CUIActionSewRewindToStart.h"

#include "messaging/MSBI/CMsgSewRewindToStart.h"
#include "ui/UICSew/UICSewMsgBus.h"

namespace UICSew {

bool CUIActionSewRewindToStart::create()
{
    UICI::IUIAction::addRef();
    return true;
}

bool CUIActionSewRewindToStart::resolveRelations()
{
    return checkMsgBus("CUIActionSewRewindToStart");
}

void CUIActionSewRewindToStart::terminate()
{
    // The thing is ended before the release, which may destroy this object.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionSewRewindToStart::execute(float /*argument*/)
{
    sendBusMsg(new MSBI::CMsgSewRewindToStart());
}

} // namespace UICSew
