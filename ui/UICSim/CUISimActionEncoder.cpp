#include "ui/UICSim/CUISimActionEncoder.h"

#include "messaging/MSBI/CMsgSimEncoderValueChanged.h"
#include "ui/UICSim/UICSimMsgBus.h"

namespace UICSim {

CUISimActionEncoder::CUISimActionEncoder(std::uint16_t encoderCode, std::int32_t delta)
    : m_encoderCode(encoderCode), m_delta(delta)
{
}

void CUISimActionEncoder::run(UIF::CUIFWidget*)
{
    postOnBus(new MSBI::CMsgSimEncoderValueChanged(m_encoderCode, m_delta));
}

} // namespace UICSim
