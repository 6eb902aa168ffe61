#include "drives/UFYI/CMsgUFYSetMaxTraversingRangeMm.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace UFYI {

MSGI_DEFINE_MESSAGE(CMsgUFYSetMaxTraversingRangeMm, 8)

namespace {
// Guarded by the class's channel mutex.
float g_currentUFYLowerBound = 0;
float g_currentUFYUpperBound = 0;
} // namespace

void CMsgUFYSetMaxTraversingRangeMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MaxTraversingRangeMmLowerBound", m_lowerBound);
    SERI::addSimple(context, "MaxTraversingRangeMmUpperBound", m_upperBound);
    SERI::addSimple(context, "MaxStroke", m_maxStroke);
    // The current bounds of the class, written with every message and taken over from every one
    // read (see the class comment). Streaming runs outside the channel; the mutex keeps it
    // from meeting a delivery.
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    SERI::addSimple(context, "CurrentMaxTraversingRangeMmLowerBound", g_currentUFYLowerBound);
    SERI::addSimple(context, "CurrentMaxTraversingRangeMmUpperBound", g_currentUFYUpperBound);
}

bool CMsgUFYSetMaxTraversingRangeMm::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_currentUFYLowerBound = m_lowerBound;
    g_currentUFYUpperBound = m_upperBound;
    return IMessage::deliver(receivers, key);
}

void CMsgUFYSetMaxTraversingRangeMm::getCurrentMaxTraversingRangeMm(float& lowerBound, float& upperBound)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    lowerBound = g_currentUFYLowerBound;
    upperBound = g_currentUFYUpperBound;
}

} // namespace UFYI
