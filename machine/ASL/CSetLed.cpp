/*
 * Sends the two-byte LED frame kept in s_frame and takes only kAck as success; setLed just changes
 * the frame, and nothing goes out before execute.
 */
#include "machine/ASL/CSetLed.h"

#include "machine/ASL/ZrlProtocol.h"

namespace ASL {

std::array<char, 2> CSetLed::s_frame{'l', 0};

void CSetLed::setLed(bool on)
{
    s_frame[1] = on ? 1 : 0;
}

void CSetLed::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, s_frame.data(), static_cast<std::uint32_t>(s_frame.size()), m_reply.data(), 1, 100,
         false);
}

void CSetLed::evaluateReply()
{
    if (m_reply[0] != kAck) {
        onUnexpectedReply("CSetLed", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
