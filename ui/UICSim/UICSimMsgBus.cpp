#include "ui/UICSim/UICSimMsgBus.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"

namespace UICSim {

bool postOnBus(const MSBI::IMsg* message)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) {
        bus->sendMsg(message);
        return true;
    }
    // Not leaked: the new message's first reference is its last.
    message->addRef();
    message->release();
    return false;
}

} // namespace UICSim
