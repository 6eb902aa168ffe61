#include "ui/UICUtil/CUIActionEnterInitialMode.h"

#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICUtil {

void CUIActionEnterInitialMode::execute(float)
{
    sendBusMsg(new MSBI::CMsgEnterInitialMode());
}

} // namespace UICUtil
