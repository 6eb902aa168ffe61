#include "machine/ASL/CGetServiceInfo.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetChassisNumber.h"
#include "machine/ASL/CGetProductionDate.h"
#include "machine/ASL/CGetSerialNumber.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

namespace {

void traceStep(const char* text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

bool isCommandFailure(std::int32_t eventId)
{
    return eventId == evASLCommandFailed::kId || eventId == evASLCommandTimeout::kId;
}

} // namespace

CGetServiceInfo::CGetServiceInfo(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer)
{
    TCSI_ASSERT(thread != nullptr);
}

bool CGetServiceInfo::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CGetServiceInfo::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CGetServiceInfo::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    setRequester(requester);
    setExecutor(executor);
    traceStep("gettingBootloaderVersion");
    runVersion('B');
}

void CGetServiceInfo::onCommandDone()
{
    post(new evASLCommandDone);
}

void CGetServiceInfo::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CGetServiceInfo::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CGetServiceInfo::onPageSizeIs(std::uint8_t)
{
    TCSI_ASSERT(false && "the service information asks for no page size");
}

void CGetServiceInfo::onTimeout(MSGI::CMsgTimer*)
{
    post(new evASLTimeElapsed);
}

void CGetServiceInfo::enterRootDefault()
{
    enterVersionsIdle(State::idle);
}

std::int32_t CGetServiceInfo::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        enterState(State::terminationPrepared);
        return kConsumed;
    }
    // Every request's failure ends the run; in pause no request runs.
    if (isCommandFailure(eventId) && m_state != State::pause) {
        enterVersionsIdle(State::sendingCommandFailed);
        return kConsumed;
    }
    const bool done = eventId == evASLCommandDone::kId;
    switch (m_state) {
    case State::idle:
    case State::sendingCommandFailed:
        if (!done) {
            return kNotConsumed;
        }
        traceStep("gettingVersions");
        traceStep("gettingApplicationVersion");
        runVersion('E');
        enterState(State::gettingApplicationVersion);
        return kConsumed;
    case State::gettingApplicationVersion:
        if (!done) {
            return kNotConsumed;
        }
        traceStep("gettingHardwareVersion");
        runVersion('H');
        enterState(State::gettingHardwareVersion);
        return kConsumed;
    case State::gettingHardwareVersion:
        if (!done) {
            return kNotConsumed;
        }
        traceStep("gettingNumbers");
        enterState(State::pause);
        return kConsumed;
    case State::pause:
        // A done that comes here is dropped; only the timer leaves the pause.
        if (eventId != evASLTimeElapsed::kId) {
            return kNotConsumed;
        }
        traceStep("gettingChassisNumber");
        run(m_chassisNumber);
        enterState(State::gettingSerialNumber);
        return kConsumed;
    case State::gettingSerialNumber:
        if (!done) {
            return kNotConsumed;
        }
        traceStep("gettingSerialNumber");
        run(m_serialNumber);
        enterState(State::gettingChassisNumber);
        return kConsumed;
    case State::gettingChassisNumber:
        if (!done) {
            return kNotConsumed;
        }
        traceStep("gettingProductionDate");
        run(m_productionDate);
        enterState(State::gettingProductionDate);
        return kConsumed;
    case State::gettingProductionDate:
        if (!done) {
            return kNotConsumed;
        }
        traceStep("sendCommandDone");
        reportDone();
        enterVersionsIdle(State::idle);
        return kConsumed;
    case State::terminationPrepared:
        return kNotConsumed;
    }
    return kNotConsumed;
}

void CGetServiceInfo::run(CZrlCommand* request)
{
    TCSI_ASSERT(m_runner != nullptr && request != nullptr);
    m_runner->execute(request, this);
}

void CGetServiceInfo::runVersion(char letter)
{
    TCSI_ASSERT(m_version != nullptr);
    CGetVersion::setCommandLetter(letter);
    run(m_version);
}

void CGetServiceInfo::enterState(State state)
{
    if (m_state == State::pause) {
        stopTimer();
    }
    m_state = state;
    if (state == State::pause) {
        startCyclicTimer(kPauseMs);
    }
}

void CGetServiceInfo::enterVersionsIdle(State leaf)
{
    enterState(leaf);
    traceStep("versionsIdle");
    if (leaf != State::sendingCommandFailed) {
        return;
    }
    g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CGetServiceInfo failed.");
    getRequester()->onCommandFailed();
    finish();
}

void CGetServiceInfo::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

} // namespace ASL

// NOTE 1: The state gettingSerialNumber waits for the chassis number and gettingChassisNumber for
// the serial number: the states are named one step ahead of what they wait for. The order on the
// foot link (chassis number, serial number, production date) and the traces are what counts.
