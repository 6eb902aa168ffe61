/*
 * Builds a message from a port type and its own clone of a variant, and describes both to a
 * serialisation context by name.
 */
#include "host_link/SPDS/CMsgSPDSend.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace SPDS {

MSGI_DEFINE_MESSAGE(CMsgSPDSend, 8)

CMsgSPDSend::CMsgSPDSend(std::int32_t channel, const PARI::VariantConstPtr& message)
    : m_channel(channel), m_message(message.isNull() ? PARI::VariantPtr() : message->clone())
{
}

void CMsgSPDSend::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Channel", m_channel);
    // Handed the pointer's address, because a message without a variant is serialised too.
    PARI::CVariant::CStreamer streamer(&m_message);
    SERI::CComplexAttribute attribute("Message", &streamer);
    context.addComplex(attribute);
}

} // namespace SPDS
