#include "machine/ASL/CGetSurfaceQuality.h"

namespace ASL {

void CGetSurfaceQuality::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "Q", 1, m_reply.data(), 2, 100, false);
}

void CGetSurfaceQuality::evaluateReply()
{
    if (m_reply[0] != 'Q') {
        onUnexpectedReply("CGetSurfaceQuality", m_reply[0]);
        return;
    }
    finish();
}

} // namespace ASL
