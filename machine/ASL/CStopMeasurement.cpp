/*
 * Sends "J" and handles the reply in two steps: onStreamReceived() only posts an event, and
 * dispatchToRoot() later calls evaluateReply() for it. The state is a plain member that moves from
 * working to terminationPrepared and is not set back.
 */
#include "machine/ASL/CStopMeasurement.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/ZrlProtocol.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

CStopMeasurement::CStopMeasurement(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer)
{
    TCSI_ASSERT(thread != nullptr);
}

void CStopMeasurement::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    CZrlCommand::send(requester, executor, "J", 1, m_reply.data(), 1, 100, true);
}

void CStopMeasurement::onStreamReceived()
{
    postOrAssert(*this, new evASLCheckResult);
}

void CStopMeasurement::evaluateReply()
{
    const char reply = m_reply[0];
    // Three replies count as success: kAck, 'a' and 'p'. With 'p' the command is first reported
    // done and then the Error line is traced.
    if (reply != kAck && reply != 'a' && reply != 'p') {
        onUnexpectedReply("CStopMeasurement", reply);
        return;
    }
    reportDone();
    if (reply == 'p') {
        g_trace.line(TCSI::kTraceError, "ZRL-FOOT reset.");
    }
}

void CStopMeasurement::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareTerminate(token));
}

bool CStopMeasurement::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

std::int32_t CStopMeasurement::dispatchToRoot(std::int32_t eventId)
{
    // A reply event handled before the start or after termination was prepared is not evaluated,
    // so it reports neither done nor an unexpected reply.
    if (!isBehaviorStarted() || m_state != State::working) {
        return kNotConsumed;
    }
    if (eventId == evASLCheckResult::kId) {
        evaluateReply();
        return kConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        m_state = State::terminationPrepared;
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace ASL
