/*
 * Hands one static byte to send and compares the one-byte reply with the acknowledgement, so
 * setCommand must come before the execute meant to carry it.
 */
#include "machine/ASL/CCommand.h"

#include "machine/ASL/ZrlProtocol.h"

namespace ASL {

char CCommand::s_frame = 'e';

void CCommand::setCommand(char command)
{
    s_frame = command;
}

void CCommand::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, &s_frame, 1, m_reply.data(), 1, 500, false);
}

void CCommand::evaluateReply()
{
    if (m_reply[0] != kAck) {
        onUnexpectedReply("CCommand", m_reply[0]);
        return;
    }
    reportDone();
}

} // namespace ASL
