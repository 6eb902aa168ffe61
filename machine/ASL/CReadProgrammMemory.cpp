#include "machine/ASL/CReadProgrammMemory.h"

#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CPage.h"
#include "machine/ASL/IZRLFootCB.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace ASL {

void CReadProgrammMemory::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "R", 1, m_reply.data(), 2, 100, false);
}

void CReadProgrammMemory::evaluateReply()
{
    // The download gives only whole words of its pages.
    TCSI_ASSERT(m_page != nullptr && m_index + 1 < m_page->getSize());
    const auto first = static_cast<std::uint8_t>(m_reply[0]);
    const auto second = static_cast<std::uint8_t>(m_reply[1]);
    if (second == m_page->getByte(m_index) && first == m_page->getByte(m_index + 1)) {
        reportDone();
        return;
    }
    g_trace.line(TCSI::kTraceError,
                 std::string("ZRL-Command execution command CReadProgrammMemory failed. First character:") +
                     m_reply[0]);
    abandonReply();
    getRequester()->onCommandFailed();
    finish();
}

} // namespace ASL
