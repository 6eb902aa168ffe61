/*
 * Defines the millimetre set-point message and serialises its one value, the feed as a float.
 */
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYSetWorkFeedMm, 8)

void CMsgFFYSetWorkFeedMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FeedMm", m_feedMm);
}

} // namespace FFYI
