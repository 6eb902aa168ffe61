/*
 * Settles the wait by an immediate check, an arriving state or the timeout, and each of these
 * stops listening before it reports the outcome.
 */
#include "commands/CMDI/flow/CCmdAwaitState.h"

namespace CMDI {

CCmdAwaitState::CCmdAwaitState(std::int32_t defaultTimeoutMs, OtherState otherState)
    : m_timeoutMs(defaultTimeoutMs), m_otherState(otherState)
{
}

void CCmdAwaitState::doExecute()
{
    if (m_timeoutMs != 0) {
        startListening();
    }
    if (holdsNow()) {
        // Also reached with a timeout of 0, when listening was never started, so a subclass's
        // stopListening must tolerate that.
        stopListening();
        notifySuccessful();
        return;
    }
    waitForAnswer(m_timeoutMs);
}

void CCmdAwaitState::onStateArrived(bool holds)
{
    if (!isRunning() || (!holds && m_otherState == OtherState::keepWaiting)) {
        return;
    }
    stopListening();
    if (holds) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdAwaitState::onTimeout()
{
    stopListening();
    notifyFailed();
}

void CCmdAwaitState::onTerminate()
{
    stopListening();
}

} // namespace CMDI
