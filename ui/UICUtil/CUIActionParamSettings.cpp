/*
 * Create only takes the tree's reference and cannot fail, so the bus check is the step that can
 * stop the start-up.
 */
#include "ui/UICUtil/CUIActionParamSettings.h"

#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICUtil {

bool CUIActionParamSettings::create()
{
    UICI::IUIAction::addRef();
    return true;
}

bool CUIActionParamSettings::resolveRelations()
{
    return checkMsgBus("CUIActionParamSettings");
}

void CUIActionParamSettings::terminate()
{
    UICI::IUIAction::release();
}

} // namespace UICUtil
