/*
 * Serializes the magnet value as one attribute and overrides delivery, so that a static holder
 * records the value before the receivers get the message.
 */
#include "drives/NBCI/CMsgNBCSetBastingMagnet.h"

#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace NBCI {

MSGI_DEFINE_MESSAGE(CMsgNBCSetBastingMagnet, 16)

namespace {
MSGI::CLastValue<CMsgNBCSetBastingMagnet, std::int32_t> g_lastBastingMagnetOn(-1);
} // namespace

void CMsgNBCSetBastingMagnet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "BastingMagnetOn", m_bastingMagnetOn);
}

bool CMsgNBCSetBastingMagnet::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored first, so a receiver that calls getLastBastingMagnetOn() while handling this message
    // already reads its value.
    g_lastBastingMagnetOn.store(m_bastingMagnetOn);
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgNBCSetBastingMagnet::getLastBastingMagnetOn()
{
    return g_lastBastingMagnetOn.get();
}

} // namespace NBCI
