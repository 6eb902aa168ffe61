#include "machine/ASL/CPageWrite.h"

#include "machine/ASL/ZrlProtocol.h"

namespace ASL {

void CPageWrite::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "m", 1, m_reply.data(), 1, 600, false);
}

void CPageWrite::evaluateReply()
{
    if (m_reply[0] != kAck) {
        onUnexpectedReply("CPageWrite", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
