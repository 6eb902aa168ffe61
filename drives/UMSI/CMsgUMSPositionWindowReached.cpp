#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSPositionWindowReached, 288)

namespace {
// After the class's channel, which it refers to. Keyed by window name.
MSGI::CNamedReceiverLists g_receivers(CMsgUMSPositionWindowReached::getClassChannel());
} // namespace

void CMsgUMSPositionWindowReached::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "InWindow", m_inWindow);
    SERI::addSimple(context, "Direction", m_direction);
    SERI::addSimple(context, "WindowTimeUs", m_windowTimeUs);
}

bool CMsgUMSPositionWindowReached::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    return g_receivers.deliver(this, m_windowName, key);
}

std::uint32_t CMsgUMSPositionWindowReached::getReceiverCount(const std::string& windowName)
{
    return g_receivers.getCount(windowName);
}

// ---- Sender ----------------------------------------------------------------------------------

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender::CMsgUMSPositionWindowReachedSender()
    : MSGI::IMsgSender(&CMsgUMSPositionWindowReached::getClassChannel())
{
}

std::uint32_t CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender::send(const std::string& windowName,
                                                                                    bool inWindow,
                                                                                    std::int32_t direction,
                                                                                    std::int32_t windowTimeUs)
{
    return MSGI::IMsgSender::send(new CMsgUMSPositionWindowReached(windowName, inWindow, direction, windowTimeUs));
}

// ---- Receiver --------------------------------------------------------------------------------

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::CMsgUMSPositionWindowReachedReceiver()
    : MSGI::IMsgReceiver(&CMsgUMSPositionWindowReached::getClassChannel())
{
}

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::~CMsgUMSPositionWindowReachedReceiver()
{
    g_receivers.unsubscribeEverywhere(this);
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::registerWindow(const std::string& windowName,
                                                                                       std::uint32_t minTimeUs)
{
    g_receivers.subscribe(windowName, true, this);
    if (minTimeUs != 0) {
        CMsgUMSPositionSetMinWindowTimeSender::send(minTimeUs, windowName, true);
    }
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::unregisterWindow(const std::string& windowName)
{
    if (windowName.empty()) {
        g_receivers.unsubscribeEverywhere(this);
        return;
    }
    g_receivers.subscribe(windowName, false, this);
}

} // namespace UMSI
