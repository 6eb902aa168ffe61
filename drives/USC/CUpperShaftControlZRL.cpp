#include "drives/USC/CUpperShaftControlZRL.h"

#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <iterator>
#include <string>

namespace USC {

namespace {

constexpr std::int32_t kZrlSewResultEnded = 1;

void traceZrl(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text);
}

// The enclosing state of each state, in the order of EState.
using ZrlState = CUpperShaftControlZRL::EState;
constexpr ZrlState kZrlParents[] = {
    ZrlState::ROOT,          // ROOT
    ZrlState::ROOT,          // MSSFailed
    ZrlState::ROOT,          // Init
    ZrlState::ROOT,          // active
    ZrlState::active,        // stop
    ZrlState::active,        // moving
    ZrlState::moving,        // waitCondition
    ZrlState::waitCondition, // runScript
    ZrlState::waitCondition, // checkStartConditions
    ZrlState::moving,        // speed
    ZrlState::moving,        // posSWC
    ZrlState::moving,        // posMSS
    ZrlState::active,        // kickback
    ZrlState::kickback,      // waitPos
    ZrlState::kickback,      // waitEnd
    ZrlState::kickback,      // kickback_runScript
    ZrlState::kickback,      // runKickback
    ZrlState::kickback,      // kbCondition
};
static_assert(std::size(kZrlParents) == ZrlState::kbCondition + 1);

} // namespace

CUpperShaftControlZRL::CUpperShaftControlZRL(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, kZrlParents)
{
    m_kickbackCheck = new CCheckKickbackPosition();
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    loadStartScript();
    loadKickbackScript();
    startBehavior();
}

CUpperShaftControlZRL::~CUpperShaftControlZRL()
{
    m_chart.stopTimeout(kWaitEndTimeoutId);
}

void CUpperShaftControlZRL::onKickbackWindow(bool inWindow)
{
    m_chart.trigger(inWindow ? toKickBackNeedleDown_CUpperShaftControlZRL_Event : toKickBackNeedleUp_CUpperShaftControlZRL_Event);
}

void CUpperShaftControlZRL::onMsgMSSSet(MSSI::CMsgMSSSet* message)
{
    const std::int32_t state = message->getState();
    m_mssSetId = static_cast<std::int32_t>(message->getSerialNumber());
    m_mssState = state;
    m_mssValue = message->getValue();
    switch (state) {
    case 0:
        onMSSStop();
        break;
    case 1:
        m_startedByPedal = true;
        onMSSStart();
        break;
    case 2:
        m_startedByPedal = false;
        onMSSStart();
        break;
    case 6:
        onMSSKickback();
        break;
    default:
        // The abort, the speed changes and the stops without zero have no part in this mode.
        break;
    }
}

void CUpperShaftControlZRL::onMsgUMSResult(UMSI::CMsgUMSResult* message)
{
    const std::int32_t state = message->getState();
    const std::int32_t reason = message->getReason();
    // The regulator's own moves keep the observer, and so the started and stopped reports, up to
    // date: every result counts, whatever its Id.
    if (state == kResultUnderWay) {
        m_machineStateObserver->step(CMachineStateObserver::toRun_CMachineStateObserver_Event);
    } else if (state == kResultFailed || (state == kResultFinished && reason != kReasonSoftStop)) {
        m_machineStateObserver->step(CMachineStateObserver::toStop_CMachineStateObserver_Event);
    }
    if (message->getId() == m_moveId && state == kResultFinished && reason != kReasonSoftStop) {
        onUMSResultStop();
    }
}

void CUpperShaftControlZRL::onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*)
{
    toggleNeedleStop(kZrlNeedleStopIsUp, "ZRL_NEEDLE_STOP_POSITION_IS_UP");
}

void CUpperShaftControlZRL::onMsgASLSewResult(ASLI::CMsgASLSewResult* message)
{
    if (message->getId() == m_aslSewId && message->getResult() == kZrlSewResultEnded) {
        m_chart.trigger(toASLStop_CUpperShaftControlZRL_Event);
    }
}

void CUpperShaftControlZRL::sendToRegulator(ESewCommand command)
{
    m_aslSewId = static_cast<std::int32_t>(CMsgASLSewSender::send(static_cast<std::int32_t>(command)));
}

void CUpperShaftControlZRL::enterRootDefault()
{
    reportStartToMSS();
    m_chart.transit(ROOT, Init);
}

std::int32_t CUpperShaftControlZRL::takeEvent(std::int32_t eventId)
{
    const EState current = m_chart.current();
    auto in = [this](EState state) { return m_chart.in(state); };

    if (eventId == FwTimeoutEvent::kTimeoutEventId) {
        if (!m_chart.isTimeout(eventId, kWaitEndTimeoutId) || current != waitEnd) {
            return kNotConsumed;
        }
        m_chart.transit(kickback, stop, [this] {
            confirmMSSStop();
            showStartEnabled();
        });
        return kConsumed;
    }

    switch (eventId) {
    case toMSSAbort_CUpperShaftControlZRL_Event:
        if (current == Init) {
            m_chart.transit(Init, MSSFailed, [] { traceZrl(TCSI::kTraceWarning, "could not start MSS"); });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStop_CUpperShaftControlZRL_Event:
        if (current == Init) {
            m_chart.transit(Init, active);
            return kConsumed;
        }
        if (in(waitCondition)) {
            m_chart.transit(waitCondition, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        if (current == speed) {
            m_chart.transit(speed, posMSS, [this] {
                sendToRegulator(eSewStop);
                confirmMSSStop();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStart_CUpperShaftControlZRL_Event:
        if (current == stop) {
            m_chart.transit(stop, moving, [this] { confirmMSSStart(); });
            return kConsumed;
        }
        if (current == posMSS) {
            m_chart.transit(posMSS, speed, [this] {
                confirmMSSStart();
                startRegulator();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSKickback_CUpperShaftControlZRL_Event:
        if (current == stop) {
            m_chart.transit(stop, kickback);
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsFailed_CUpperShaftControlZRL_Event:
        if (current == speed) {
            m_chart.transit(speed, posSWC, [this] { sendToRegulator(eSewStopConditionFailed); });
            return kConsumed;
        }
        if (in(moving)) {
            m_chart.transit(moving, stop, [this] {
                confirmMSSStop();
                ignoreRunCondition();
            });
            return kConsumed;
        }
        if (in(kickback)) {
            m_chart.transit(kickback, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toASLStop_CUpperShaftControlZRL_Event:
        if (in(moving)) {
            m_chart.transit(moving, stop, [this] {
                confirmMSSStop();
                ignoreRunCondition();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toStop_CUpperShaftControlZRL_Event:
        if (in(waitCondition)) {
            m_chart.transit(waitCondition, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        if (current == speed) {
            m_chart.transit(speed, posSWC, [this] { sendToRegulator(eSewStop); });
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsOk_CUpperShaftControlZRL_Event:
        if (in(waitCondition)) {
            m_chart.transit(waitCondition, speed, [this] {
                checkAndAssertRunCondition();
                startRegulator();
            });
            return kConsumed;
        }
        if (current == kbCondition) {
            m_chart.transit(kbCondition, runKickback, [this] { moveToNeedleStopAfterKickback(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toScriptFailed_CUpperShaftControlZRL_Event:
    case toScriptOk_CUpperShaftControlZRL_Event:
        // The script's outcome is not looked at.
        if (current == runScript) {
            m_chart.transit(runScript, checkStartConditions);
            return kConsumed;
        }
        if (current == kickback_runScript) {
            m_chart.transit(kickback_runScript, waitPos);
            return kConsumed;
        }
        return kNotConsumed;
    case toUMSResultStop_CUpperShaftControlZRL_Event:
        if (in(kickback)) {
            m_chart.transit(kickback, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toKickBackNeedleUp_CUpperShaftControlZRL_Event:
        if (current == waitPos) {
            m_chart.transit(waitPos, runKickback, [this] { moveToNeedleStopAfterKickback(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toKickBackNeedleDown_CUpperShaftControlZRL_Event:
        if (current == waitPos) {
            m_chart.transit(waitPos, kbCondition, [this] { checkKickbackCondition(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSKickbackEnd_CUpperShaftControlZRL_Event:
        if (current == runKickback) {
            m_chart.transit(runKickback, waitEnd);
            return kConsumed;
        }
        return kNotConsumed;
    default:
        return kNotConsumed;
    }
}

void CUpperShaftControlZRL::enter(EState state)
{
    switch (state) {
    case stop:
        showStartEnabled();
        break;
    case moving:
        switchLEDsOff();
        break;
    case checkStartConditions:
        checkStartCondition();
        break;
    case kickback:
        showStartDisabled();
        break;
    case waitPos:
        startKickbackObservation();
        break;
    case waitEnd:
        m_chart.startTimeout(kWaitEndTimeoutId, kWaitEndMs);
        break;
    default:
        break;
    }
}

void CUpperShaftControlZRL::exit(EState state)
{
    switch (state) {
    case active:
        showStartDisabled();
        break;
    case waitPos:
        stopKickbackObservation();
        break;
    case waitEnd:
        m_chart.stopTimeout(kWaitEndTimeoutId);
        break;
    default:
        break;
    }
}

void CUpperShaftControlZRL::enterDefault(EState state)
{
    switch (state) {
    case active:
        confirmMSSStop();
        m_chart.enter(stop);
        break;
    case moving:
        m_chart.enter(waitCondition);
        enterDefault(waitCondition);
        break;
    case waitCondition:
        m_chart.enter(runStartScript() ? runScript : checkStartConditions);
        break;
    case kickback:
        m_chart.enter(runKickbackScript() ? kickback_runScript : waitPos);
        break;
    default:
        break;
    }
}

} // namespace USC
