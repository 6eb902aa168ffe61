/*
 * Sends "Z" with room for a one-byte reply; kAck reports the command done, while another byte goes
 * to onUnexpectedReply() instead.
 */
#include "machine/ASL/CStartApplication.h"

#include "machine/ASL/ZrlProtocol.h"

namespace ASL {

void CStartApplication::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "Z", 1, m_reply.data(), 1, 500, false);
}

void CStartApplication::evaluateReply()
{
    if (m_reply[0] != kAck) {
        onUnexpectedReply("CStartApplication", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
