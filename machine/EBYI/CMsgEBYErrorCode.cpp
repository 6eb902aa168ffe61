#include "machine/EBYI/CMsgEBYErrorCode.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYErrorCode, 32)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgEBYErrorCode> g_ebyErrorCodeLast;
} // namespace

void CMsgEBYErrorCode::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ErrorCode", m_errorCode);
}

bool CMsgEBYErrorCode::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ebyErrorCodeLast.store(this);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgEBYErrorCode> CMsgEBYErrorCode::getLastMessage()
{
    return g_ebyErrorCodeLast.get();
}

} // namespace EBYI
