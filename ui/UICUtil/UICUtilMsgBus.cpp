/*
 * Looks the bus up through the manager singleton on each call and keeps no pointer to it in
 * between.
 */
#include "ui/UICUtil/UICUtilMsgBus.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICUtil/UICUtilTrace.h"

#include <string>

namespace UICUtil {

namespace {

// Null covers both a missing manager and a manager without a bus.
MSBI::IMsgBus* findMsgBus()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

} // namespace

bool checkMsgBus(const char* owner)
{
    if (findMsgBus() != nullptr) {
        return true;
    }
    g_trace.line(TCSI::kTraceFatalError, std::string(owner) + ": no MSBI::IMsgBusMGR available!");
    return false;
}

void sendBusMsg(const MSBI::IMsg* message)
{
    MSBI::IMsgBus* bus = findMsgBus();
    if (bus != nullptr) {
        bus->sendMsg(message);
        return;
    }
    // The owner's resolve step has failed already; the message goes unsent.
    g_trace.line(TCSI::kTraceError, std::string("No message bus, not sent: ") + message->getName());
    // The new message has no reference yet, so one is taken and given back to delete it. This must
    // follow the trace, which still reads its name.
    message->addRef();
    message->release();
}

} // namespace UICUtil
