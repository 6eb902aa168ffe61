#include "machine/EBYI/CMsgEBYStitchingStopped.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYStitchingStopped, 8)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgEBYStitchingStopped> g_ebyStitchingStoppedLast;
} // namespace

void CMsgEBYStitchingStopped::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StopReason", m_stopReason);
}

bool CMsgEBYStitchingStopped::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ebyStitchingStoppedLast.store(this);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgEBYStitchingStopped> CMsgEBYStitchingStopped::getLastMessage()
{
    return g_ebyStitchingStoppedLast.get();
}

} // namespace EBYI
