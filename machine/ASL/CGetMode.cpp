/*
 * Requests the mode letter and reports 'p' or 'a' to the requester; time-outs take a path of their
 * own through the executor.
 */
#include "machine/ASL/CGetMode.h"

#include "machine/ASL/AslTrace.h"
#include "machine/ASL/IZRLFootCB.h"
#include "machine/ASL/IZrlCommandExecutor.h"

#include <string>

namespace ASL {

void CGetMode::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "J", 1, m_reply.data(), 1, 100, true);
}

void CGetMode::evaluateReply()
{
    const char mode = m_reply[0];
    if (mode != 'p' && mode != 'a') {
        onUnexpectedReply("CGetMode", mode);
        return;
    }
    g_trace.line(TCSI::kTraceInfo, std::string("CR:Mode*") + mode + "****************");
    getRequester()->onModeIs(mode);
    finish();
}

void CGetMode::onReaderTimeout()
{
    freeWriter();
    // Counting from 0, the first two time-outs go to the executor; the third is reported to the
    // requester and finishes the command.
    if (getTimeoutCount() < 2) {
        getExecutor()->onCommandTimeout(this, getRequester());
        countTimeout();
        return;
    }
    getRequester()->onCommandTimeout();
    finish();
}

} // namespace ASL
