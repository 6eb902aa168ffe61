/*
 * Create takes the tree's reference, and terminate gives it back last because that release may
 * delete the action.
 */
#include "ui/UICUtil/CUIActionMsg.h"

#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICUtil {

bool CUIActionMsg::create()
{
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

bool CUIActionMsg::resolveRelations()
{
    return checkMsgBus("CUIActionMsg");
}

void CUIActionMsg::terminate()
{
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

} // namespace UICUtil
