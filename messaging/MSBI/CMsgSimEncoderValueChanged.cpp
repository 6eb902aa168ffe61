#include "messaging/MSBI/CMsgSimEncoderValueChanged.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSimEncoderValueChanged::CMsgSimEncoderValueChanged(std::uint16_t encoder, std::int32_t value)
    : m_encoder(encoder), m_value(value)
{
}

void CMsgSimEncoderValueChanged::accept(IMsgHandler& handler) const
{
    handler.onMsgSimEncoderValueChanged(*this);
}

} // namespace MSBI
