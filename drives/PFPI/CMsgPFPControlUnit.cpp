/*
 * Reads and writes the Active flag and, on delivery, records it for the whole class.
 */
#include "drives/PFPI/CMsgPFPControlUnit.h"

#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFPI {

MSGI_DEFINE_MESSAGE(CMsgPFPControlUnit, 8)

namespace {
MSGI::CLastValue<CMsgPFPControlUnit, bool> g_lastPFPControlUnitActive(false);
} // namespace

void CMsgPFPControlUnit::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Active", m_active);
}

bool CMsgPFPControlUnit::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored before the receivers are served, so one that calls getLastActive while handling this
    // message already gets its flag.
    g_lastPFPControlUnitActive.store(m_active);
    return IMessage::deliver(receivers, key);
}

bool CMsgPFPControlUnit::getLastActive()
{
    return g_lastPFPControlUnitActive.get();
}

} // namespace PFPI
