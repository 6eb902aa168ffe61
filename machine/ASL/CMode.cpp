#include "machine/ASL/CMode.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASLMsgBusClient.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/IModeCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

CMode::CMode(FwThread* thread) : FwReactive(thread)
{
    TCSI_ASSERT(thread != nullptr);
}

bool CMode::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    m_state = State::modeChanging;
    const bool started = FwReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceInfo, "CMode: startBehavior failed");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    return started;
}

void CMode::doEnterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoEnterStitchRegulatorMode(token));
}

void CMode::doTestZrlSensor(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLTestZrlSensor(token));
}

void CMode::doPrepareModeChange(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareModeChange(token));
}

void CMode::doPrepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareModeChange(token));
    postOrAssert(*this, new evASLDoPrepareTerminate(token));
}

void CMode::getMode(IModeCB* callback)
{
    postOrAssert(*this, new evASLGetMode(callback));
}

CASLMsgBusClient& CMode::busClient() const
{
    TCSI_ASSERT(m_busClient != nullptr);
    return *m_busClient;
}

template <class Event>
const SYMI::CConfirmationTokenPtr& CMode::tokenOf() const
{
    return static_cast<const Event*>(getCurrentEvent())->token;
}

std::int32_t CMode::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    // Each of the three other states answers with its own mode.
    if (eventId == evASLGetMode::kId) {
        answer(static_cast<const evASLGetMode*>(getCurrentEvent())->callback);
        return kConsumed;
    }
    return m_state == State::modeChanging ? dispatchModeChanging(eventId) : dispatchInMode(eventId);
}

std::int32_t CMode::dispatchModeChanging(std::int32_t eventId)
{
    switch (eventId) {
    case evASLDoEnterStitchRegulatorMode::kId:
        busClient().enterStitchRegulatorMode(tokenOf<evASLDoEnterStitchRegulatorMode>());
        m_state = State::stitchRegulatorMode;
        return kConsumed;
    case evASLTestZrlSensor::kId:
        busClient().enterTestSensorMode(tokenOf<evASLTestZrlSensor>());
        m_state = State::testZrlSensorMode;
        return kConsumed;
    case evASLDoPrepareTerminate::kId:
        m_state = State::terminationPrepared;
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CMode::dispatchInMode(std::int32_t eventId)
{
    switch (eventId) {
    case evASLDoPrepareModeChange::kId:
        busClient().leaveMode(tokenOf<evASLDoPrepareModeChange>());
        m_state = State::modeChanging;
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CMode::answer(IModeCB* callback) const
{
    TCSI_ASSERT(callback != nullptr);
    switch (m_state) {
    case State::modeChanging:
        callback->onModeChanging();
        break;
    case State::stitchRegulatorMode:
        callback->onStitchRegulatorMode();
        break;
    case State::testZrlSensorMode:
        callback->onTestZrlSensorMode();
        break;
    case State::terminationPrepared:
        break; // never asked: the event is dropped before
    }
}

} // namespace ASL
