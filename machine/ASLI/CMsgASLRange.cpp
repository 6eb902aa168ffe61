#include "machine/ASLI/CMsgASLRange.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace ASLI {

MSGI_DEFINE_MESSAGE(CMsgASLRange, 8)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgASLRange> g_aslLastRange;
} // namespace

void CMsgASLRange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StitchLengthMin", m_stitchLengthMin);
    SERI::addSimple(context, "StitchLengthMax", m_stitchLengthMax);
    SERI::addSimple(context, "StitchLengthResolution", m_stitchLengthResolution);
}

bool CMsgASLRange::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_aslLastRange.store(this);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgASLRange> CMsgASLRange::getLastRange()
{
    return g_aslLastRange.get();
}

} // namespace ASLI
