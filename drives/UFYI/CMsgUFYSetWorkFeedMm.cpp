/*
 * Streams the feed set-point and keeps the last delivered one in a store that getLastFeedMm reads.
 */
#include "drives/UFYI/CMsgUFYSetWorkFeedMm.h"

#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace UFYI {

MSGI_DEFINE_MESSAGE(CMsgUFYSetWorkFeedMm, 32)

namespace {
MSGI::CLastValue<CMsgUFYSetWorkFeedMm, float> g_lastUFYFeedMm(0);
} // namespace

void CMsgUFYSetWorkFeedMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FeedMm", m_feedMm);
}

bool CMsgUFYSetWorkFeedMm::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored before the receivers run, so one that calls getLastFeedMm already gets this feed.
    g_lastUFYFeedMm.store(m_feedMm);
    return IMessage::deliver(receivers, key);
}

float CMsgUFYSetWorkFeedMm::getLastFeedMm()
{
    return g_lastUFYFeedMm.get();
}

} // namespace UFYI
