#include "drives/USC/CUpperShaftControlZRL.h"

#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <iterator>
#include <string>

namespace USC {

namespace {

constexpr std::int32_t kZrlMssActivateWithKey = 7;
constexpr std::int32_t kZrlResultFailed = -1;
constexpr std::int32_t kZrlResultFinished = 0;
constexpr std::int32_t kZrlResultUnderWay = 1;
constexpr std::int32_t kZrlReasonSoftStop = 5;
constexpr std::int32_t kZrlSewResultEnded = 1;

void traceZrl(std::int32_t level, const std::string& text)
{
    writeUscTrace(level, TCSI::kCategoryDefault, text);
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
    : FwReactive(ownerThread),
      m_tree(kZrlParents, [this](EState state) { enter(state); }, [this](EState state) { exit(state); },
             [this](EState state) { enterDefault(state); })
{
    m_kickbackCheck = new CCheckKickbackPosition();
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    loadStartScript();
    loadKickbackScript();
    startBehavior();
}

CUpperShaftControlZRL::~CUpperShaftControlZRL()
{
    if (FwReactive::getThread() != nullptr) {
        FwReactive::getThread()->unscheduleTimeout(kWaitEndTimeoutId, this);
    }
}

void CUpperShaftControlZRL::trigger(EEvent event)
{
    FwEvent local(event, this);
    consumeTrigger(&local);
}

void CUpperShaftControlZRL::onKickbackWindow(bool inWindow)
{
    trigger(inWindow ? toKickBackNeedleDown_CUpperShaftControlZRL_Event : toKickBackNeedleUp_CUpperShaftControlZRL_Event);
}

void CUpperShaftControlZRL::reportStartToMSS()
{
    CMsgMSSResultSender::send(m_mssSetId, kZrlMssActivateWithKey);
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
    if (state == kZrlResultUnderWay) {
        m_machineStateObserver->step(CMachineStateObserver::toRun_CMachineStateObserver_Event);
    } else if (state == kZrlResultFailed || (state == kZrlResultFinished && reason != kZrlReasonSoftStop)) {
        m_machineStateObserver->step(CMachineStateObserver::toStop_CMachineStateObserver_Event);
    }
    if (message->getId() == m_moveId && state == kZrlResultFinished && reason != kZrlReasonSoftStop) {
        onUMSResultStop();
    }
}

void CUpperShaftControlZRL::onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(kZrlNeedleStopIsUp);
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        traceZrl(TCSI::kTraceWarning, "ZRL_NEEDLE_STOP_POSITION_IS_UP not published: no toggle");
        return;
    }
    const bool up = parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
    CMsgPARChangeParameterSender::send(kZrlNeedleStopIsUp, !up);
}

void CUpperShaftControlZRL::onMsgASLSewResult(ASLI::CMsgASLSewResult* message)
{
    if (message->getId() == m_aslSewId && message->getResult() == kZrlSewResultEnded) {
        trigger(toASLStop_CUpperShaftControlZRL_Event);
    }
}

void CUpperShaftControlZRL::sendToRegulator(ESewCommand command)
{
    m_aslSewId = static_cast<std::int32_t>(CMsgASLSewSender::send(static_cast<std::int32_t>(command)));
}

void CUpperShaftControlZRL::enterRootDefault()
{
    reportStartToMSS();
    transit(ROOT, Init);
}

std::int32_t CUpperShaftControlZRL::dispatchToRoot(std::int32_t eventId)
{
    if (isUnderDestruction()) {
        return kNotConsumed;
    }
    return takeEvent(eventId);
}

std::int32_t CUpperShaftControlZRL::takeEvent(std::int32_t eventId)
{
    const EState current = m_tree.current();
    auto in = [this](EState state) { return m_tree.in(state); };

    if (eventId == FwTimeoutEvent::kTimeoutEventId) {
        auto* timeout = static_cast<FwTimeoutEvent*>(getCurrentEvent());
        if (timeout == nullptr || timeout->getTimeoutId() != kWaitEndTimeoutId || current != waitEnd) {
            return kNotConsumed;
        }
        transit(kickback, stop, [this] {
            confirmMSSStop();
            showStartEnabled();
        });
        return kConsumed;
    }

    switch (eventId) {
    case toMSSAbort_CUpperShaftControlZRL_Event:
        if (current == Init) {
            transit(Init, MSSFailed, [] { traceZrl(TCSI::kTraceWarning, "could not start MSS"); });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStop_CUpperShaftControlZRL_Event:
        if (current == Init) {
            transit(Init, active);
            return kConsumed;
        }
        if (in(waitCondition)) {
            transit(waitCondition, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        if (current == speed) {
            transit(speed, posMSS, [this] {
                sendToRegulator(eSewStop);
                confirmMSSStop();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStart_CUpperShaftControlZRL_Event:
        if (current == stop) {
            transit(stop, moving, [this] { confirmMSSStart(); });
            return kConsumed;
        }
        if (current == posMSS) {
            transit(posMSS, speed, [this] {
                confirmMSSStart();
                startRegulator();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSKickback_CUpperShaftControlZRL_Event:
        if (current == stop) {
            transit(stop, kickback);
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsFailed_CUpperShaftControlZRL_Event:
        if (current == speed) {
            transit(speed, posSWC, [this] { sendToRegulator(eSewStopConditionFailed); });
            return kConsumed;
        }
        if (in(moving)) {
            transit(moving, stop, [this] {
                confirmMSSStop();
                ignoreRunCondition();
            });
            return kConsumed;
        }
        if (in(kickback)) {
            transit(kickback, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toASLStop_CUpperShaftControlZRL_Event:
        if (in(moving)) {
            transit(moving, stop, [this] {
                confirmMSSStop();
                ignoreRunCondition();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toStop_CUpperShaftControlZRL_Event:
        if (in(waitCondition)) {
            transit(waitCondition, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        if (current == speed) {
            transit(speed, posSWC, [this] { sendToRegulator(eSewStop); });
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsOk_CUpperShaftControlZRL_Event:
        if (in(waitCondition)) {
            transit(waitCondition, speed, [this] {
                checkAndAssertRunCondition();
                startRegulator();
            });
            return kConsumed;
        }
        if (current == kbCondition) {
            transit(kbCondition, runKickback, [this] { moveToNeedleStopAfterKickback(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toScriptFailed_CUpperShaftControlZRL_Event:
    case toScriptOk_CUpperShaftControlZRL_Event:
        // The script's outcome is not looked at.
        if (current == runScript) {
            transit(runScript, checkStartConditions);
            return kConsumed;
        }
        if (current == kickback_runScript) {
            transit(kickback_runScript, waitPos);
            return kConsumed;
        }
        return kNotConsumed;
    case toUMSResultStop_CUpperShaftControlZRL_Event:
        if (in(kickback)) {
            transit(kickback, stop, [this] { confirmMSSStop(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toKickBackNeedleUp_CUpperShaftControlZRL_Event:
        if (current == waitPos) {
            transit(waitPos, runKickback, [this] { moveToNeedleStopAfterKickback(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toKickBackNeedleDown_CUpperShaftControlZRL_Event:
        if (current == waitPos) {
            transit(waitPos, kbCondition, [this] { checkKickbackCondition(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSKickbackEnd_CUpperShaftControlZRL_Event:
        if (current == runKickback) {
            transit(runKickback, waitEnd);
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
        FwReactive::getThread()->unscheduleTimeout(kWaitEndTimeoutId, this);
        FwReactive::getThread()->scheduleTimeout(kWaitEndMs, kWaitEndTimeoutId, this);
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
        FwReactive::getThread()->unscheduleTimeout(kWaitEndTimeoutId, this);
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
        m_tree.enter(stop);
        break;
    case moving:
        m_tree.enter(waitCondition);
        enterDefault(waitCondition);
        break;
    case waitCondition:
        m_tree.enter(runStartScript() ? runScript : checkStartConditions);
        break;
    case kickback:
        m_tree.enter(runKickbackScript() ? kickback_runScript : waitPos);
        break;
    default:
        break;
    }
}

} // namespace USC
