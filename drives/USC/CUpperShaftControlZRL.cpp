/*
 * Runs the upper shaft in a mode where a regulator does the sewing run and this controller only
 * starts it, stops it and waits for its end. The sensor's messages become chart events; a start
 * passes the script and the condition check before startRegulator(), and a stop goes out through
 * sendToRegulator(). The run normally ends when onMsgASLSewResult() sees the end of the command
 * last noted in m_aslSewId. Kickbacks are moves of the drive itself and end through
 * onMsgUMSResult() or a timeout.
 */
#include "drives/USC/CUpperShaftControlZRL.h"

#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <iterator>
#include <string>

namespace USC {

namespace {

void traceZrl(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text);
}

using Zrl = CUpperShaftControlZRL;

// The way back to stop: the sensor hears the stop.
void confirmStop(Zrl& c)
{
    // The entry of stop only shows the start enabled and does not confirm. So each row that leads
    // to stop has to confirm in its own action, and a new one must do the same or the sensor is
    // not told.
    c.confirmMSSStop();
}
// The way back to stop out of a run: the sensor hears the stop, the run set is released.
void confirmStopAndRelease(Zrl& c)
{
    c.confirmMSSStop();
    // moving has no exit action in this table, so the release depends on the row. The stop rows of
    // waitCondition use confirmStop instead, because the run set is asserted only when
    // toConditionsOk leaves that state.
    c.ignoreRunCondition();
}

} // namespace

// The states in the order of EState: name, parent, entry, exit, default. The root's default
// activates the sensor with its start/stop key enabled first; active's answers the sensor's stop.
const Zrl::Chart::StateRow Zrl::kStates[] = {
    {ROOT, "ROOT", ROOT, nullptr, nullptr, Chart::kNone,
     [](Zrl& c) {
         // Init has no work of its own: it waits for the sensor's first stop report, which opens
         // active.
         c.reportStartToMSS();
         return Init;
     }},
    {MSSFailed, "MSSFailed", ROOT},
    {Init, "Init", ROOT},
    {active, "active", ROOT, nullptr, [](Zrl& c) { c.showStartDisabled(); }, Chart::kNone,
     [](Zrl& c) {
         // Runs only when active itself is the target, as in the row from Init. Rows that name
         // stop directly pass this by and bring their own confirmation.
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

// Source, event, guard, action, target (none: internal). The script's outcome is not looked at.
std::vector<Zrl::Chart::Row> Zrl::transitions(const Chart& chart)
{
    const auto s = [&chart](auto state) { return chart.state(state); };
    // A row of the current state goes before one of its parent. A failed condition in speed is
    // first handed to the regulator and posSWC waits for the end; a second one in posSWC finds no
    // row there, falls to moving's and goes to stop at once.
    return {
        {s(Init), toMSSAbort_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl&) { traceZrl(TCSI::kTraceWarning, "could not start MSS"); }, s(MSSFailed)},
        {s(Init), toMSSStop_CUpperShaftControlZRL_Event, nullptr, nullptr, s(active)},
        {s(stop), toMSSStart_CUpperShaftControlZRL_Event, nullptr, [](Zrl& c) { c.confirmMSSStart(); }, s(moving)},
        {s(stop), toMSSKickback_CUpperShaftControlZRL_Event, nullptr, nullptr, s(kickback)},
        {s(moving), toConditionsFailed_CUpperShaftControlZRL_Event, nullptr, confirmStopAndRelease, s(stop)},
        {s(moving), toASLStop_CUpperShaftControlZRL_Event, nullptr, confirmStopAndRelease, s(stop)},
        {s(waitCondition), toMSSStop_CUpperShaftControlZRL_Event, nullptr, confirmStop, s(stop)},
        {s(waitCondition), toStop_CUpperShaftControlZRL_Event, nullptr, confirmStop, s(stop)},
        {s(waitCondition), toConditionsOk_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) {
             // The run set is asserted before the regulator is started, so the conditions are
             // already held when the shaft begins to turn.
             c.checkAndAssertRunCondition();
             c.startRegulator();
         },
         s(speed)},
        {s(runScript), toScriptFailed_CUpperShaftControlZRL_Event, nullptr, nullptr, s(checkStartConditions)},
        {s(runScript), toScriptOk_CUpperShaftControlZRL_Event, nullptr, nullptr, s(checkStartConditions)},
        {s(speed), toMSSStop_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) {
             // The sensor hears this stop at once, while the regulator is still bringing the run
             // to its end; toASLStop then confirms once more and releases the run set. A stop by
             // toStop is confirmed only at that end.
             c.sendToRegulator(eSewStop);
             c.confirmMSSStop();
         },
         s(posMSS)},
        {s(speed), toConditionsFailed_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) { c.sendToRegulator(eSewStopConditionFailed); }, s(posSWC)},
        {s(speed), toStop_CUpperShaftControlZRL_Event, nullptr, [](Zrl& c) { c.sendToRegulator(eSewStop); }, s(posSWC)},
        {s(posMSS), toMSSStart_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) {
             // A new start during the stop goes straight back to speed, without the start script
             // or a condition check. The run set is still asserted, since the way from speed to
             // posMSS does not release it. posSWC has no such row.
             c.confirmMSSStart();
             c.startRegulator();
         },
         s(speed)},
        {s(kickback), toConditionsFailed_CUpperShaftControlZRL_Event, nullptr, confirmStop, s(stop)},
        {s(kickback), toUMSResultStop_CUpperShaftControlZRL_Event, nullptr, confirmStop, s(stop)},
        {s(waitPos), toKickBackNeedleUp_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) { c.moveToNeedleStopAfterKickback(); }, s(runKickback)},
        {s(waitPos), toKickBackNeedleDown_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) { c.checkKickbackCondition(); }, s(kbCondition)},
        {s(kbCondition), toConditionsOk_CUpperShaftControlZRL_Event, nullptr,
         [](Zrl& c) { c.moveToNeedleStopAfterKickback(); }, s(runKickback)},
        {s(kickback_runScript), toScriptFailed_CUpperShaftControlZRL_Event, nullptr, nullptr, s(waitPos)},
        {s(kickback_runScript), toScriptOk_CUpperShaftControlZRL_Event, nullptr, nullptr, s(waitPos)},
        {s(runKickback), toMSSKickbackEnd_CUpperShaftControlZRL_Event, nullptr, nullptr, s(waitEnd)},
        {s(waitEnd), FwTimeoutEvent::kTimeoutEventId, [](Zrl& c) { return c.m_chart.isTimeout(kWaitEndTimeoutId); },
         [](Zrl& c) {
             // Needed when the wait runs out before toUMSResultStop arrives: that row, on
             // kickback, confirms by itself, and the entry of stop does not.
             c.confirmMSSStop();
             c.showStartEnabled();
         },
         s(stop)},
    };
}

CUpperShaftControlZRL::CUpperShaftControlZRL(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, *this, kStates, &transitions)
{
    // The table has 18 rows, so kbCondition must be 17 and stay the last state. Only the number is
    // checked, not the order.
    static_assert(std::size(kStates) == kbCondition + 1, "one row per state");
    m_kickbackCheck = new CCheckKickbackPosition();
    // onMsgUMSResult() steps this observer without a null test, so it has to exist before results
    // are handled.
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    // Only the start and kickback scripts are loaded, as no state here runs a stop script.
    loadStartScript();
    loadKickbackScript();
    // Comes last because the chart's states rely on the scripts and helpers made above.
    startBehavior();
}

CUpperShaftControlZRL::~CUpperShaftControlZRL()
{
    // Covers destruction while waitEnd is the current state; otherwise its exit has already
    // stopped the timeout.
    m_chart.stopTimeout(kWaitEndTimeoutId);
}

void CUpperShaftControlZRL::onKickbackWindow(bool inWindow)
{
    m_chart.trigger(inWindow ? toKickBackNeedleDown_CUpperShaftControlZRL_Event
                             : toKickBackNeedleUp_CUpperShaftControlZRL_Event);
}

void CUpperShaftControlZRL::onMsgMSSSet(MSSI::CMsgMSSSet* message)
{
    const std::int32_t state = message->getState();
    // The three fields are stored before the switch, because the handlers below dispatch at once
    // and the chart's actions should find this message's values. They are also updated for states
    // that fall to the default and trigger nothing.
    m_mssSetId = static_cast<std::int32_t>(message->getSerialNumber());
    m_mssState = state;
    m_mssValue = message->getValue();
    switch (state) {
    case MSSI::eMSSState_Stop:
        onMSSStop();
        break;
    case MSSI::eMSSState_Start:
        // Both kinds of start raise the same event, so this flag alone keeps them apart. It is set
        // first, as the transition runs inside onMSSStart(), and it changes even if the current
        // state does not take the start.
        m_startedByPedal = true;
        onMSSStart();
        break;
    case MSSI::eMSSState_StartByButton:
        m_startedByPedal = false;
        onMSSStart();
        break;
    case MSSI::eMSSState_Kickback:
        onMSSKickback();
        break;
    default:
        // The abort, the speed changes and the stops without zero have no part in this mode.
        break;
    }
}

// Works in two steps: the observer follows all moves, the chart hears only of its own. A Finished
// result with the reason eUMSError_UpperShaftSafety does neither: the observer is not stepped and
// no stop is triggered.
void CUpperShaftControlZRL::onMsgUMSResult(UMSI::CMsgUMSResult* message)
{
    const std::int32_t state = message->getState();
    const std::int32_t reason = message->getReason();
    // The regulator's own moves keep the observer, and so the started and stopped reports, up to
    // date: every result counts, whatever its Id.
    if (state == UMSI::eUMSResult_UnderWay) {
        m_machineStateObserver->step(CMachineStateObserver::toRun_CMachineStateObserver_Event);
    } else if (state == UMSI::eUMSResult_Failed ||
               (state == UMSI::eUMSResult_Finished && reason != UMSI::eUMSError_UpperShaftSafety)) {
        m_machineStateObserver->step(CMachineStateObserver::toStop_CMachineStateObserver_Event);
    }
    // With m_moveId at 12, a finished move 11 steps the observer but goes no further. In the chart
    // only kickback has a row for the resulting event; a sewing run ends through the regulator's
    // result.
    if (message->getId() == m_moveId && state == UMSI::eUMSResult_Finished &&
        reason != UMSI::eUMSError_UpperShaftSafety) {
        onUMSResultStop();
    }
}

void CUpperShaftControlZRL::onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*)
{
    // This mode toggles a published position of its own, apart from the one the sewing mode uses.
    toggleNeedleStop(kZrlNeedleStopIsUp, "ZRL_NEEDLE_STOP_POSITION_IS_UP");
}

void CUpperShaftControlZRL::onMsgASLSewResult(ASLI::CMsgASLSewResult* message)
{
    // Only the end of the latest noted command counts. If the id is now 8, a late end for 7 is
    // dropped and cannot finish the run.
    if (message->getId() == m_aslSewId && message->getResult() == ASLI::eASLSewResult_Ended) {
        m_chart.trigger(toASLStop_CUpperShaftControlZRL_Event);
    }
}

void CUpperShaftControlZRL::sendToRegulator(ESewCommand command)
{
    // Each command replaces the id of the one before, so from here on the run waits for the result
    // of this command.
    m_aslSewId = static_cast<std::int32_t>(CMsgASLSewSender::send(static_cast<std::int32_t>(command)));
}

} // namespace USC
