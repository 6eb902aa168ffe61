#include "ui/UICSew/UICSewMsgBus.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICSew/UICSewTrace.h"

#include <string>

namespace UICSew {

namespace {

MSBI::IMsgBus* sewFindMsgBus()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

} // namespace

bool hasMsgBus()
{
    return sewFindMsgBus() != nullptr;
}

bool checkMsgBus(const char* owner)
{
    if (hasMsgBus()) {
        return true;
    }
    g_trace.line(TCSI::kTraceFatalError, std::string(owner) + ": no MSBI::IMsgBusMGR available!");
    return false;
}

void sendBusMsg(const MSBI::IMsg* message)
{
    MSBI::IMsgBus* bus = sewFindMsgBus();
    if (bus != nullptr) {
        bus->sendMsg(message);
        return;
    }
    // The relation step made sure of the bus; should it have gone since, the message goes unsent
    // rather than leaked or sent into nothing.
    g_trace.line(TCSI::kTraceError, std::string("No message bus, not sent: ") + message->getName());
    message->addRef();
    message->release();
}

} // namespace UICSew
