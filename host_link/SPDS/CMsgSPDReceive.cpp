/*
 * Builds a message from a number and a private copy of a variant, and passes both to a
 * serialisation context under fixed names.
 */
#include "host_link/SPDS/CMsgSPDReceive.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace SPDS {

MSGI_DEFINE_MESSAGE(CMsgSPDReceive, 8)

CMsgSPDReceive::CMsgSPDReceive(std::int32_t channel, const PARI::VariantConstPtr& message)
    : m_channel(channel), m_message(message.isNull() ? PARI::VariantPtr() : message->clone())
{
}

void CMsgSPDReceive::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Channel", m_channel);
    // Takes the pointer's address, since m_message itself may be null here.
    PARI::CVariant::CStreamer streamer(&m_message);
    SERI::CComplexAttribute attribute("Message", &streamer);
    context.addComplex(attribute);
}

} // namespace SPDS
