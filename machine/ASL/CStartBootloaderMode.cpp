/*
 * Sends "P" with room for a one-byte reply; kAck reports the command done, while another byte goes
 * to onUnexpectedReply() instead.
 */
#include "machine/ASL/CStartBootloaderMode.h"

#include "machine/ASL/ZrlProtocol.h"

namespace ASL {

void CStartBootloaderMode::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "P", 1, m_reply.data(), 1, 100, false);
}

void CStartBootloaderMode::evaluateReply()
{
    if (m_reply[0] != kAck) {
        onUnexpectedReply("CStartBootloaderMode", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
