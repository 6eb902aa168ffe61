/*
 * Keeps a handler's accepted message numbers as bits of one 64-bit word, with a subscription flag
 * beside them. subscribe and unsubscribe set the flag before they call the bus, which is looked up
 * anew each time through the manager. Destruction unsubscribes only while the flag is still set.
 */
#include "messaging/MSBI/CMsgHandler.h"

#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/MsbiTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSBI {

namespace {

bool isMessageNumber(std::int32_t id)
{
    return id >= 0 && id <= CMsgHandler::kAllMessages;
}

} // namespace

CMsgHandler::~CMsgHandler()
{
    leaveBusOnDestruction();
}

void CMsgHandler::leaveBusOnDestruction()
{
    // Once an early call from a derived destructor has cleared the flag, the base destructor's
    // call ends here, without a second unsubscribe or Warning.
    if (!m_subscribed) {
        return;
    }
    IMsgBus* bus = findBus();
    if (bus == nullptr) {
        return;
    }
    m_subscribed = false;
    bus->unsubscribeMsgHandler(this);
    TCSI::CTraceObservable& trace = g_trace;
    if (trace.isEnabled(TCSI::kTraceWarning)) {
        trace.line(TCSI::kTraceWarning,
                   "MSBI::CMsgHandler deleted while still subscribed - handler will be unsubscribed!");
    }
}

bool CMsgHandler::accepts(const IMsg& message) const
{
    return acceptsId(message.getId());
}

bool CMsgHandler::acceptsId(std::int32_t id) const
{
    // Must come before the shift, which is undefined for a negative count or one of 64 and more.
    if (!isMessageNumber(id)) {
        return false;
    }
    const std::uint64_t accepted = m_accepted.load(std::memory_order_relaxed);
    // Number 3 tests bits 3 and 40, so it passes on bit 40 even when its own bit is clear.
    return (accepted & ((std::uint64_t{1} << id) | (std::uint64_t{1} << kAllMessages))) != 0;
}

void CMsgHandler::setAccepted(std::int32_t id, bool accepted)
{
    TCSI_ASSERT(isMessageNumber(id));
    const std::uint64_t bit = std::uint64_t{1} << id;
    if (accepted) {
        m_accepted.fetch_or(bit, std::memory_order_relaxed);
    } else {
        // Clearing number 3 leaves it accepted as long as bit 40 is set.
        m_accepted.fetch_and(~bit, std::memory_order_relaxed);
    }
}

void CMsgHandler::subscribe(std::int32_t priority)
{
    IMsgBus* bus = findBus();
    TCSI_ASSERT(bus != nullptr);
    m_subscribed = true;
    bus->subscribeMsgHandler(this, priority);
}

void CMsgHandler::unsubscribe()
{
    IMsgBus* bus = findBus();
    TCSI_ASSERT(bus != nullptr);
    m_subscribed = false;
    bus->unsubscribeMsgHandler(this);
}

IMsgBus* CMsgHandler::findBus()
{
    IMsgBusMGR* manager = SYMI::CManagerSingleton<IMsgBusMGR>::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

} // namespace MSBI
