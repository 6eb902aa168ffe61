#include "host_link/AUC/AucUserSettingsChart.h"

#include "framework/statecharts/FwStateMachine.h"
#include "host_link/AUC/AUCEvents.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/EMFI/IEmfMGR.h"

namespace AUC {

AucUserSettingsChart::AucUserSettingsChart(FwThread* thread) : FwReactive(thread) {}

void AucUserSettingsChart::setChartStates(FwComponentState* root, FwState* idle, FwState* running)
{
    m_chartRoot = root;
    m_idleState = idle;
    m_runningState = running;
}

void AucUserSettingsChart::start(IAUCTaskResult* client)
{
    TCSI_ASSERT(client != nullptr);
    if (!m_behaviorStarted) {
        const bool started = startBehavior();
        TCSI_ASSERT(started);
        m_behaviorStarted = true;
    }
    m_client = client;
    post(new evAUCTaskStart);
}

void AucUserSettingsChart::onTaskFailed(std::int32_t code)
{
    post(new evAUCTaskFailed(code));
}

void AucUserSettingsChart::onTaskSucceeded()
{
    post(new evAUCTaskSucceeded);
}

void AucUserSettingsChart::onMediumRemoved()
{
    post(new evAUCTaskFailed(eTR_NoMemoryStick));
}

void AucUserSettingsChart::post(FwEvent* event)
{
    const bool queued = send(event);
    TCSI_ASSERT(queued);
}

// The client hears of the end once the chart is back in idle, so that it may start the next run
// from inside the call.
void AucUserSettingsChart::tellClient(bool succeeded, std::int32_t code)
{
    FWK::changeState(m_chartRoot, m_idleState);
    if (succeeded) {
        m_client->onTaskSucceeded();
    } else {
        m_client->onTaskFailed(code);
    }
}

std::int32_t AucUserSettingsChart::onInitialized(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    // A start while a run is on, or a task answer while idle, is a programming error.
    TCSI_ASSERT(!evAUCTaskStart::isA(event) && !evAUCTaskSucceeded::isA(event) && !evAUCTaskFailed::isA(event));
    return kNotConsumed;
}

std::int32_t AucUserSettingsChart::onIdle(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (!evAUCTaskStart::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_chartRoot, m_runningState);
    return kConsumed;
}

std::int32_t AucUserSettingsChart::onRunning(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    if (evAUCTaskSucceeded::isA(event)) {
        tellClient(true, 0);
        return kConsumed;
    }
    if (evAUCTaskFailed::isA(event)) {
        tellClient(false, static_cast<evAUCTaskFailed*>(event)->payload);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t AucUserSettingsChart::onSuccessGoTo(FwState* next)
{
    if (!evAUCTaskSucceeded::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_chartRoot, next);
    return kConsumed;
}

void AucUserSettingsChart::listenForMediumRemoval()
{
    if (EMFI::IEmfMGR* media = EMFI::IEmfMGR::getInstance()) {
        media->registerMediumNotification(this);
    }
}

void AucUserSettingsChart::stopListeningForMediumRemoval()
{
    if (EMFI::IEmfMGR* media = EMFI::IEmfMGR::getInstance()) {
        media->unregisterMediumNotification(this);
    }
}

} // namespace AUC
