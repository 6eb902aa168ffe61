#pragma once
// A message for the PC link: a value for the port type "Channel". No component sends or
// receives it; scripts and the PC link can create it by name. "Channel" is a signed 32-bit port
// type, "Message" a variant (VARIANT_TYPE, VARIANT_VALUE). The message holds its own copy of the
// variant, so the sender may change its value afterwards.
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CVariant.h"

#include <cstdint>

namespace SPDS {

class CMsgSPDSend : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgSPDSend, onMsgSPDSend)

    // For the message factory: no variant until the body is read.
    CMsgSPDSend() = default;
    // Copies the variant; an empty pointer leaves the message without one.
    CMsgSPDSend(std::int32_t channel, const PARI::VariantConstPtr& message);

    // The port type ("Channel"; getChannel is the message channel).
    std::int32_t getPortType() const { return m_channel; }
    PARI::VariantConstPtr getMessage() const { return PARI::VariantConstPtr(m_message); }

private:
    std::int32_t m_channel = 0;
    PARI::VariantPtr m_message;
};

} // namespace SPDS
