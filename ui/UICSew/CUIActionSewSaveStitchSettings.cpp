/*
 * Posts one save message per press; the message carries no values, so what is saved is up to its
 * receiver.
 */
#include "ui/UICSew/CUIActionSewSaveStitchSettings.h"

#include "messaging/MSBI/CMsgSewSaveStitchSettings.h"
#include "ui/UICSew/UICSewMsgBus.h"

namespace UICSew {

bool CUIActionSewSaveStitchSettings::create()
{
    UICI::IUIAction::addRef();
    return true;
}

bool CUIActionSewSaveStitchSettings::resolveRelations()
{
    return hasMsgBus();
}

void CUIActionSewSaveStitchSettings::terminate()
{
    // Precedes the release, which may destroy this object.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionSewSaveStitchSettings::execute(float /*argument*/)
{
    sendBusMsg(new MSBI::CMsgSewSaveStitchSettings());
}

} // namespace UICSew
