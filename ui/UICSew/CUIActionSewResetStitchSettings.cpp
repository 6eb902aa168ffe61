/*
 * Turns a press into one reset message with fixed values, so unlike the clear action it needs no
 * controller.
 */
#include "ui/UICSew/CUIActionSewResetStitchSettings.h"

#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "ui/UICSew/UICSewMsgBus.h"

namespace UICSew {

bool CUIActionSewResetStitchSettings::create()
{
    UICI::IUIAction::addRef();
    return true;
}

bool CUIActionSewResetStitchSettings::resolveRelations()
{
    return hasMsgBus();
}

void CUIActionSewResetStitchSettings::terminate()
{
    // Must precede the release, which may destroy this object.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionSewResetStitchSettings::execute(float /*argument*/)
{
    sendBusMsg(new MSBI::CMsgSewResetStitchSettings(MSBI::CMsgSewResetStitchSettings::eUser, 1));
}

} // namespace UICSew
