#include "machine/EBYI/CMsgEBYStitchingStatus.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYStitchingStatus, 100)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgEBYStitchingStatus> g_ebyStitchingStatusLast;
} // namespace

void CMsgEBYStitchingStatus::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StitchIndex", m_stitchIndex);
    SERI::addSimple(context, "LayerIndex", m_layerIndex);
    SERI::addSimple(context, "LayerTime", m_layerTime);
    SERI::addSimple(context, "TotalTime", m_totalTime);
}

bool CMsgEBYStitchingStatus::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ebyStitchingStatusLast.store(this);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgEBYStitchingStatus> CMsgEBYStitchingStatus::getLastMessage()
{
    return g_ebyStitchingStatusLast.get();
}

} // namespace EBYI
