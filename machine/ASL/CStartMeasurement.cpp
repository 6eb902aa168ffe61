/*
 * Sends "1" and judges the three-byte reply by its first byte alone: 's' reports done, another
 * value goes to onUnexpectedReply().
 */
#include "machine/ASL/CStartMeasurement.h"

namespace ASL {

void CStartMeasurement::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "1", 1, m_reply.data(), 3, 400, false);
}

void CStartMeasurement::evaluateReply()
{
    if (m_reply[0] != 's') {
        onUnexpectedReply("CStartMeasurement", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
