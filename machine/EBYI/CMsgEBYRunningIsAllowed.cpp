#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYRunningIsAllowed, 8)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgEBYRunningIsAllowed> g_ebyRunningIsAllowedLast;
} // namespace

void CMsgEBYRunningIsAllowed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "IsAllowed", m_isAllowed);
}

bool CMsgEBYRunningIsAllowed::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ebyRunningIsAllowedLast.store(this);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgEBYRunningIsAllowed> CMsgEBYRunningIsAllowed::getLastMessage()
{
    return g_ebyRunningIsAllowedLast.get();
}

} // namespace EBYI
