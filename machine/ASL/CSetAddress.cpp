#include "machine/ASL/CSetAddress.h"

#include "machine/ASL/ZrlProtocol.h"

namespace ASL {

std::array<char, 3> CSetAddress::s_frame{0x40, 0, 0};

void CSetAddress::setAddress(std::uint16_t address)
{
    s_frame[1] = static_cast<char>(address >> 8);
    s_frame[2] = static_cast<char>(address & 0xFF);
}

void CSetAddress::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, s_frame.data(), static_cast<std::uint32_t>(s_frame.size()), m_reply.data(), 1, 100, true);
}

void CSetAddress::evaluateReply()
{
    if (m_reply[0] != kAck) {
        onUnexpectedReply("CSetAddress", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
