#include "machine/ASLI/CMsgASLRange.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace ASLI {

MSGI_DEFINE_MESSAGE(CMsgASLRange, 8)

namespace {
// Guarded by the class's channel mutex. Defined after the pool: statics of one file go in reverse
// order, so the kept message returns to the pool before the pool itself goes.
MMU::CRcPtr<CMsgASLRange> g_aslLastRange;
} // namespace

void CMsgASLRange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StitchLengthMin", m_stitchLengthMin);
    SERI::addSimple(context, "StitchLengthMax", m_stitchLengthMax);
    SERI::addSimple(context, "StitchLengthResolution", m_stitchLengthResolution);
}

bool CMsgASLRange::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_aslLastRange = this;
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgASLRange> CMsgASLRange::getLastRange()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_aslLastRange;
}

} // namespace ASLI
