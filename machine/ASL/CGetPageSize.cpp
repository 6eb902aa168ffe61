/*
 * Requests the page size and reports it to the requester once the leading letter matches.
 */
#include "machine/ASL/CGetPageSize.h"

#include "machine/ASL/IZRLFootCB.h"

namespace ASL {

void CGetPageSize::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "S", 1, m_reply.data(), 2, 100, false);
}

void CGetPageSize::evaluateReply()
{
    if (m_reply[0] != 'S') {
        onUnexpectedReply("CGetPageSize", m_reply[0]);
        return;
    }
    // The cast keeps sizes above 127 positive where char is signed: byte 0x80 gives 128, not -128.
    getRequester()->onPageSizeIs(static_cast<std::uint8_t>(m_reply[1]));
    finish();
}

} // namespace ASL
