/*
 * Runs the upper shaft in the sewing mode from two tables: kStates gives the states their entry
 * and exit work, transitions() tells which event leads where. The public calls mostly store a
 * value or pick an event and trigger the chart; move orders, scripts and condition checks start
 * from the tables. A run goes from stop through checkCondition to speed and, usually by way of a
 * positioning state, back to stop; a kickback has its own branch under active. The fading methods
 * and limitSpeed() share m_speedLimit and trigger toChangeMaxSpeed, on which speed sends its order
 * again.
 */
#include "drives/USC/CUpperShaftControlSWC.h"

#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace USC {

namespace {

void traceUsc(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text);
}

using Swc = CUpperShaftControlSWC;

} // namespace

// The states in the order of EState: name, parent, entry, exit, default. The root's default
// activates the sensor with its start/stop key enabled first.
const Swc::Chart::StateRow Swc::kStates[] = {
    {ROOT, "ROOT", ROOT, nullptr, nullptr, Chart::kNone,
     [](Swc& c) {
         // Done before Init is entered, so Init has only to wait for the answer: toMSSStop opens
         // active, toMSSAbort leads to MSSFailed, which no row leaves.
         c.reportStartToMSS();
         return Init;
     }},
    {MSSFailed, "MSSFailed", ROOT},
    {Init, "Init", ROOT,
     [](Swc& c) {
         // The start stays shown as disabled until the sensor's first stop report leads into stop,
         // whose entry shows it enabled.
         c.showStartDisabled();
         traceUsc(TCSI::kTraceInfo, "Start USC");
     }},
    {active, "active", ROOT, nullptr, [](Swc& c) { c.ignoreRunCondition(); }, stop},
    {stop, "stop", active,
     [](Swc& c) {
         // Every way into stop passes here, also the one that aims at stopNoZero. That target
         // skips the default stopZero, so the sensor gets confirmMSSStopNozero() from the row's
         // action and not confirmMSSStop() as well.
         c.showStartEnabled();
         // The end of the stop script is not waited for: neither stop nor its substates have a row
         // for toScriptOk or toScriptFailed.
         c.runStopScript();
     },
     nullptr, stopZero},
    {stopZero, "stopZero", stop, [](Swc& c) { c.confirmMSSStop(); }},
    {stopNoZero, "stopNoZero", stop},
    {moving, "moving", active, [](Swc& c) { c.switchLEDsOff(); }, [](Swc& c) { c.ignoreRunCondition(); },
     checkCondition},
    {waitCond, "waitCond", moving, [](Swc& c) { c.m_chart.startTimeout(kWaitCondTimeoutId, kWaitMs); },
     [](Swc& c) { c.m_chart.stopTimeout(kWaitCondTimeoutId); }},
    {speed, "speed", moving, [](Swc& c) { c.runAtMSSSpeed(1); }},
    {posSWC, "posSWC", moving, [](Swc& c) { c.positionToStopWindow(false); }},
    {posMSS, "posMSS", moving, [](Swc& c) { c.positionToStopWindow(true); }},
    {posCondFailed, "posCondFailed", moving, [](Swc& c) { c.positionToBigWindow(); }},
    {posCond, "posCond", moving, [](Swc& c) { c.kickbackToNeedleTop(); }},
    {checkCondition, "checkCondition", moving, nullptr, nullptr, Chart::kNone,
     [](Swc& c) { return c.runStartScript() ? runScript : checkStartConditions; }},
    {runScript, "runScript", checkCondition},
    {checkStartConditions, "checkStartConditions", checkCondition, [](Swc& c) { c.checkStartCondition(); }},
    {Kickback, "Kickback", active, [](Swc& c) { c.switchLEDsOff(); },
     [](Swc& c) { c.CMsgCCVIgnoreConditionSetSender::send(c.m_kickbackCondition); }, waitPos},
    {waitPos, "waitPos", Kickback, [](Swc& c) { c.startKickbackObservation(); },
     [](Swc& c) { c.stopKickbackObservation(); }},
    {waitEnd, "waitEnd", Kickback, [](Swc& c) { c.m_chart.startTimeout(kWaitEndTimeoutId, kWaitMs); },
     [](Swc& c) { c.m_chart.stopTimeout(kWaitEndTimeoutId); }},
    // Its completion transition runs at once.
    {runkickback, "runkickback", Kickback,
     [](Swc& c) {
         c.switchLEDsOff();
         // Goes on without an event, so the kickback's move is still under way when waitEnd starts
         // its 500 ms. Whichever comes first leads to stop: the timeout, or toUMSResultStop once
         // the kickback key is no longer held.
         c.m_chart.transit(runkickback, waitEnd);
     }},
    {kbConditions, "kbConditions", Kickback, nullptr, nullptr, Chart::kNone,
     [](Swc& c) { return c.runKickbackScript() ? kbConditions_runScript : checkKickbackConditions; }},
    {kbConditions_runScript, "kbConditions_runScript", kbConditions},
    {checkKickbackConditions, "checkKickbackConditions", kbConditions, [](Swc& c) { c.checkKickbackCondition(); }},
    {controlLost, "controlLost", active},
};

// Source, event, guard, action, target (none: internal). No state takes toDisableStart,
// toEnableStart, toMSSKickbackEnd, toMSSStopNozero, the presser foot's reports, toStartAccept or
// toUMSResultStart. The script's outcome is not looked at: the condition check follows either way.
std::vector<Swc::Chart::Row> Swc::transitions(const Chart& chart)
{
    const auto s = [&chart](auto state) { return chart.state(state); };
    // An event without a row in the current state falls to the parent, so a row on moving or
    // Kickback covers the states below unless one has its own. With toConditionsFailed, speed goes
    // to posCondFailed, while waitCond has no row and takes moving's to stop. After a condition
    // fails in speed, the usual path is posCondFailed, toUMSResultSoftStop, waitCond for 500 ms,
    // posCond, then toUMSResultStop by moving's row to stop.
    return {
        {s(Init), toMSSAbort_CUpperShaftControlSWC_Event, nullptr,
         [](Swc&) { traceUsc(TCSI::kTraceWarning, "could not start MSS"); }, s(MSSFailed)},
        {s(Init), toMSSStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(active)},
        {s(stop), toMSSStart_CUpperShaftControlSWC_Event, nullptr,
         [](Swc& c) {
             c.confirmMSSStart();
             // The run set is released before the start script and the condition check; it is
             // asserted only with toConditionsOk, on the way into speed. The exit of moving
             // releases it again, whichever row ends the run.
             c.ignoreRunCondition();
         },
         s(moving)},
        {s(stop), toMSSKickback_CUpperShaftControlSWC_Event, nullptr, nullptr, s(Kickback)},
        {s(moving), toUMSControlLost_CUpperShaftControlSWC_Event, nullptr, nullptr, s(controlLost)},
        {s(moving), toConditionsFailed_CUpperShaftControlSWC_Event, nullptr, nullptr, s(stop)},
        {s(moving), toUMSResultStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(stop)},
        {s(checkCondition), toMSSStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(stop)},
        {s(checkCondition), toStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(stop)},
        {s(checkCondition), toConditionsOk_CUpperShaftControlSWC_Event, nullptr,
         [](Swc& c) { c.checkAndAssertRunCondition(); }, s(speed)},
        {s(runScript), toScriptFailed_CUpperShaftControlSWC_Event, nullptr, nullptr, s(checkStartConditions)},
        {s(runScript), toScriptOk_CUpperShaftControlSWC_Event, nullptr, nullptr, s(checkStartConditions)},
        {s(speed), toMSSChange_CUpperShaftControlSWC_Event, nullptr, [](Swc& c) { c.runAtMSSSpeed(1); }},
        {s(speed), toChangeMaxSpeed_CUpperShaftControlSWC_Event, nullptr, [](Swc& c) { c.runAtMSSSpeed(0); }},
        {s(speed), toConditionsFailed_CUpperShaftControlSWC_Event, nullptr, nullptr, s(posCondFailed)},
        {s(speed), toMSSStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(posMSS)},
        {s(speed), toStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(posSWC)},
        {s(posSWC), toConditionsFailed_CUpperShaftControlSWC_Event, nullptr, nullptr, s(posCondFailed)},
        {s(posMSS), toMSSChange_CUpperShaftControlSWC_Event, nullptr, nullptr, s(speed)},
        {s(posMSS), toConditionsFailed_CUpperShaftControlSWC_Event, nullptr, nullptr, s(posCondFailed)},
        {s(posMSS), toUMSResultStop_CUpperShaftControlSWC_Event, nullptr, [](Swc& c) { c.confirmMSSStopNozero(); },
         s(stopNoZero)},
        // Taken and ignored: the drive is on its way to the big window.
        {s(posCondFailed), toConditionsFailed_CUpperShaftControlSWC_Event},
        {s(posCondFailed), toUMSResultSoftStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(waitCond)},
        {s(waitCond), FwTimeoutEvent::kTimeoutEventId, [](Swc& c) { return c.m_chart.isTimeout(kWaitCondTimeoutId); },
         nullptr, s(posCond)},
        {s(controlLost), toUMSResultStop_CUpperShaftControlSWC_Event, nullptr, nullptr, s(stop)},
        {s(Kickback), toConditionsFailed_CUpperShaftControlSWC_Event, nullptr, [](Swc& c) { c.positionToBigWindow(); },
         s(stop)},
        // The kickback key still held: the drive's stop belongs to the kickback.
        {s(Kickback), toUMSResultStop_CUpperShaftControlSWC_Event,
         [](Swc&) { return !isLastMSSSet(MSSI::eMSSState_Kickback, 1); }, nullptr, s(stop)},
        {s(waitPos), toKickBackNeedleUp_CUpperShaftControlSWC_Event, nullptr,
         [](Swc& c) { c.moveToNeedleStopAfterKickback(); }, s(runkickback)},
        {s(waitPos), toKickBackNeedleDown_CUpperShaftControlSWC_Event, nullptr, nullptr, s(kbConditions)},
        {s(kbConditions), toConditionsOk_CUpperShaftControlSWC_Event, nullptr,
         [](Swc& c) {
             // The kickback set is asserted before the shaft is ordered to move. The exit of
             // Kickback sends the matching ignore, so a row that leaves Kickback needs no release
             // of its own.
             c.checkAndAssertKickbackCondition();
             c.moveToNeedleStopAfterKickback();
         },
         s(runkickback)},
        {s(kbConditions_runScript), toScriptFailed_CUpperShaftControlSWC_Event, nullptr, nullptr,
         s(checkKickbackConditions)},
        {s(kbConditions_runScript), toScriptOk_CUpperShaftControlSWC_Event, nullptr, nullptr,
         s(checkKickbackConditions)},
        {s(waitEnd), FwTimeoutEvent::kTimeoutEventId, [](Swc& c) { return c.m_chart.isTimeout(kWaitEndTimeoutId); },
         [](Swc& c) {
             // Here the sensor hears the stop before the entry of stop starts the stop script. On
             // the toUMSResultStop row the confirmation comes only from stopZero, after the script
             // was started.
             c.confirmMSSStop();
             c.showStartEnabled();
         },
         s(stop)},
    };
}

CUpperShaftControlSWC::CUpperShaftControlSWC(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, *this, kStates, &transitions)
{
    // Catches a missing or surplus row, but not two rows in the wrong order. A state added behind
    // controlLost must take its place in this expression.
    static_assert(std::size(kStates) == controlLost + 1, "one row per state");
    m_kickbackCheck = new CCheckKickbackPosition();
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    loadStartScript();
    loadStopScript();
    loadKickbackScript();
    // Tested ahead of startBehavior(), so the thread is judged before the chart orders anything
    // from the sensor.
    TCSI_ASSERT_AT(FwReactive::getThread() != nullptr && FwReactive::getThread() != FwDefaultThread::instance(false),
                   225);
    // Must stay last: from here on events can reach states that use the scripts, the kickback
    // check and the observer set up above.
    startBehavior();
}

// The exits of waitCond and waitEnd stop these timeouts in normal running; this covers a
// controller destroyed while it is in one of the two states.
CUpperShaftControlSWC::~CUpperShaftControlSWC()
{
    m_chart.stopTimeout(kWaitCondTimeoutId);
    m_chart.stopTimeout(kWaitEndTimeoutId);
}

void CUpperShaftControlSWC::stopFading()
{
    // The limit is stored before the event, because the trigger dispatches at once and speed sends
    // its order within it. In a state other than speed no row takes the event, and just the stored
    // limit changes.
    m_speedLimit = m_fadingOverride.deactivate(m_requestedMaxSpeed);
    onChangeMaxSpeed();
}

void CUpperShaftControlSWC::startFading()
{
    // From now on limitSpeed() answers with the fading speed until stopFading() lifts the
    // override.
    m_speedLimit = m_fadingOverride.activate(m_fadingSpeed);
    onChangeMaxSpeed();
}

void CUpperShaftControlSWC::resume()
{
    // Scripts and the PC link can ask for it: refused, the caller waits for a start that does not come.
    traceUsc(TCSI::kTraceError, "resume is not offered in sewing: ignored");
}

void CUpperShaftControlSWC::stopAtNeedleBottom(bool softStop)
{
    stopAt(kNeedleStopBottom, softStop);
}

void CUpperShaftControlSWC::stopAtPreselectedPosition(bool softStop)
{
    // The preselection is read at the moment of the call and becomes a fixed window, so the rest
    // of the stop is the same as for an explicit top or bottom.
    stopAt(isNeedleStopUp() ? kNeedleStopTop : kNeedleStopBottom, softStop);
}

void CUpperShaftControlSWC::stopAtNeedleTop(bool softStop)
{
    stopAt(kNeedleStopTop, softStop);
}

// Shared by the three public stops. A refused soft stop leaves m_stopWindow as it was and triggers
// nothing, so a run goes on unchanged.
void CUpperShaftControlSWC::stopAt(const char* window, bool softStop)
{
    if (softStop) {
        // Scripts and the PC link can ask for it: refused, the caller waits for a stop report.
        traceUsc(TCSI::kTraceError, "soft stop is not offered in sewing: ignored");
        return;
    }
    // Set before onStop(), since the entry of posSWC gives its move order inside that call. The
    // window is kept even when the current state has no row for toStop; only speed and
    // checkCondition, with its substates, take it.
    m_stopWindow = window;
    onStop();
}

void CUpperShaftControlSWC::onKickbackWindow(bool inWindow)
{
    // Only waitPos has rows for these two events. The first leads straight to the move to the
    // needle stop, the second through the kickback script and condition check.
    m_chart.trigger(inWindow ? toKickBackNeedleUp_CUpperShaftControlSWC_Event
                             : toKickBackNeedleDown_CUpperShaftControlSWC_Event);
}

// Starts from the base class's speed and can only lower it; a cap that is not published is
// skipped. With 2000 from the base, a SEW_MAX_SPEED of 1500 and no presser foot cap, the answer is
// 1500. A cap published as 0 gives 0.
std::uint32_t CUpperShaftControlSWC::getMSSSpeed()
{
    std::uint32_t speed = CUpperShaftControl::getMSSSpeed();
    for (std::uint16_t cap : {kSewMaxSpeed, kPresserFootSpeedMax}) {
        std::uint32_t value = 0;
        if (publishedLong(cap, value)) {
            speed = std::min(speed, value);
        }
    }
    return speed;
}

std::uint32_t CUpperShaftControlSWC::getMaxSpeed()
{
    // kNoSpeedLimit is both the starting value and the sign that nothing was found. With 4000 and
    // 2500 published the answer is 2500; with only one published, that one.
    std::uint32_t max = kNoSpeedLimit;
    for (std::uint16_t limit : {kSewSpeedLimit, kKvdSpeedLimit}) {
        std::uint32_t value = 0;
        if (publishedLong(limit, value)) {
            max = std::min(max, value);
        }
    }
    TCSI_ASSERT_AT(max != kNoSpeedLimit, 169);
    return max;
}

void CUpperShaftControlSWC::limitSpeed(std::uint32_t rpm)
{
    // While fading holds 300, a call with 1000 leaves m_speedLimit at 300; without fading it
    // becomes 1000. The event is triggered in both cases.
    m_speedLimit = m_fadingOverride.setRequested(rpm);
    onChangeMaxSpeed();
}

void CUpperShaftControlSWC::onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*)
{
    // The message's content is not used: the new position depends on the published one alone.
    toggleNeedleStop(kNeedleStopIsUp, "SEW_NEEDLE_STOP_POSITION_IS_UP");
}

} // namespace USC
