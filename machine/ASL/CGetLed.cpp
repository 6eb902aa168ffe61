/*
 * Requests the LED state and passes it to the requester as a bool once both reply bytes are
 * checked.
 */
#include "machine/ASL/CGetLed.h"

#include "machine/ASL/IZRLFootCB.h"

#include <string>

namespace ASL {

void CGetLed::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "L", 1, m_reply.data(), 2, 100, false);
}

void CGetLed::evaluateReply()
{
    if (m_reply[0] != 'L') {
        onUnexpectedReply("CGetLed", m_reply[0]);
        return;
    }
    // Only 0 and 1 count as a state; a 2 ends here without onLedIsOn().
    if (m_reply[1] != 0 && m_reply[1] != 1) {
        onUnexpectedReply("CGetLed wrong data: ", m_reply[1]);
        return;
    }
    getRequester()->onLedIsOn(m_reply[1] == 1);
    finish();
}

} // namespace ASL
