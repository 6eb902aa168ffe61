/*
 * Serialises the feed set-point as one float attribute, which stays 0 unless it is set.
 */
#include "drives/FFXI/CMsgFFXSetWorkFeedMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFXI {

MSGI_DEFINE_MESSAGE(CMsgFFXSetWorkFeedMm, 8)

void CMsgFFXSetWorkFeedMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FeedMm", m_feedMm);
}

} // namespace FFXI
