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

using Zrl = CUpperShaftControlZRL;

// The way back to stop: the sensor hears the stop.
void confirmStop(Zrl& c)
{
    c.confirmMSSStop();
}
// The way back to stop out of a run: the sensor hears the stop, the run set is released.
void confirmStopAndRelease(Zrl& c)
{
    c.confirmMSSStop();
    c.ignoreRunCondition();
}

} // namespace

// The states in the order of EState: name, parent, entry, exit, default. The root's default
// activates the sensor with its start/stop key enabled first; active's answers the sensor's stop.
const Zrl::Chart::StateRow Zrl::kStates[] = {
    {ROOT, "ROOT", ROOT, nullptr, nullptr, Chart::kNone,
     [](Zrl& c) {
         c.reportStartToMSS();
         return Init;
     }},
    {MSSFailed, "MSSFailed", ROOT},
    {Init, "Init", ROOT},
    {active, "active", ROOT, nullptr, [](Zrl& c) { c.showStartDisabled(); }, Chart::kNone,
     [](Zrl& c) {
         c.confirmMSSStop();
         return stop;
     }},
    {stop, "stop", active, [](Zrl& c) { c.showStartEnabled(); }},
    {moving, "moving", active, [](Zrl& c) { c.switchLEDsOff(); }, nullptr, waitCondition},
    {waitCondition, "waitCondition", moving, nullptr, nullptr, Chart::kNone,
     [](Zrl& c) { return c.runStartScript() ? runScript : checkStartConditions; }},
    {runScript, "runScript", waitCondition},
    {checkStartConditions, "checkStartConditions", waitCondition, [](Zrl& c) { c.checkStartCondition(); }},
    {speed, "speed", moving},
    {posSWC, "posSWC", moving},
    {posMSS, "posMSS", moving},
    {kickback, "kickback", active, [](Zrl& c) { c.showStartDisabled(); }, nullptr, Chart::kNone,
     [](Zrl& c) { return c.runKickbackScript() ? kickback_runScript : waitPos; }},
    {waitPos, "waitPos", kickback, [](Zrl& c) { c.startKickbackObservation(); },
     [](Zrl& c) { c.stopKickbackObservation(); }},
    {waitEnd, "waitEnd", kickback, [](Zrl& c) { c.m_chart.startTimeout(kWaitEndTimeoutId, kWaitEndMs); },
     [](Zrl& c) { c.m_chart.stopTimeout(kWaitEndTimeoutId); }},
    {kickback_runScript, "kickback_runScript", kickback},
    {runKickback, "runKickback", kickback},
    {kbCondition, "kbCondition", kickback},
};

// State, event, guard, target (kNone: internal), action. The script's outcome is not looked at.
const Zrl::Chart::Transition Zrl::kTransitions[] = {
    {Init, toMSSAbort_CUpperShaftControlZRL_Event, nullptr, MSSFailed,
     [](Zrl&) { traceZrl(TCSI::kTraceWarning, "could not start MSS"); }},
    {Init, toMSSStop_CUpperShaftControlZRL_Event, nullptr, active},
    {stop, toMSSStart_CUpperShaftControlZRL_Event, nullptr, moving, [](Zrl& c) { c.confirmMSSStart(); }},
    {stop, toMSSKickback_CUpperShaftControlZRL_Event, nullptr, kickback},
    {moving, toConditionsFailed_CUpperShaftControlZRL_Event, nullptr, stop, confirmStopAndRelease},
    {moving, toASLStop_CUpperShaftControlZRL_Event, nullptr, stop, confirmStopAndRelease},
    {waitCondition, toMSSStop_CUpperShaftControlZRL_Event, nullptr, stop, confirmStop},
    {waitCondition, toStop_CUpperShaftControlZRL_Event, nullptr, stop, confirmStop},
    {waitCondition, toConditionsOk_CUpperShaftControlZRL_Event, nullptr, speed,
     [](Zrl& c) {
         c.checkAndAssertRunCondition();
         c.startRegulator();
     }},
    {runScript, toScriptFailed_CUpperShaftControlZRL_Event, nullptr, checkStartConditions},
    {runScript, toScriptOk_CUpperShaftControlZRL_Event, nullptr, checkStartConditions},
    {speed, toMSSStop_CUpperShaftControlZRL_Event, nullptr, posMSS,
     [](Zrl& c) {
         c.sendToRegulator(eSewStop);
         c.confirmMSSStop();
     }},
    {speed, toConditionsFailed_CUpperShaftControlZRL_Event, nullptr, posSWC,
     [](Zrl& c) { c.sendToRegulator(eSewStopConditionFailed); }},
    {speed, toStop_CUpperShaftControlZRL_Event, nullptr, posSWC, [](Zrl& c) { c.sendToRegulator(eSewStop); }},
    {posMSS, toMSSStart_CUpperShaftControlZRL_Event, nullptr, speed,
     [](Zrl& c) {
         c.confirmMSSStart();
         c.startRegulator();
     }},
    {kickback, toConditionsFailed_CUpperShaftControlZRL_Event, nullptr, stop, confirmStop},
    {kickback, toUMSResultStop_CUpperShaftControlZRL_Event, nullptr, stop, confirmStop},
    {waitPos, toKickBackNeedleUp_CUpperShaftControlZRL_Event, nullptr, runKickback,
     [](Zrl& c) { c.moveToNeedleStopAfterKickback(); }},
    {waitPos, toKickBackNeedleDown_CUpperShaftControlZRL_Event, nullptr, kbCondition,
     [](Zrl& c) { c.checkKickbackCondition(); }},
    {kbCondition, toConditionsOk_CUpperShaftControlZRL_Event, nullptr, runKickback,
     [](Zrl& c) { c.moveToNeedleStopAfterKickback(); }},
    {kickback_runScript, toScriptFailed_CUpperShaftControlZRL_Event, nullptr, waitPos},
    {kickback_runScript, toScriptOk_CUpperShaftControlZRL_Event, nullptr, waitPos},
    {runKickback, toMSSKickbackEnd_CUpperShaftControlZRL_Event, nullptr, waitEnd},
    {waitEnd, FwTimeoutEvent::kTimeoutEventId, [](Zrl& c) { return c.m_chart.isTimeout(kWaitEndTimeoutId); }, stop,
     [](Zrl& c) {
         c.confirmMSSStop();
         c.showStartEnabled();
     }},
};

CUpperShaftControlZRL::CUpperShaftControlZRL(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, *this, kStates, kTransitions)
{
    static_assert(std::size(kStates) == kbCondition + 1, "one row per state");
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

} // namespace USC
