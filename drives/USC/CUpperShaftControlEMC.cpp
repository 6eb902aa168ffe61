#include "drives/USC/CUpperShaftControlEMC.h"

#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <iterator>

namespace USC {

const char* const kEmcNeedleStopTop = "EMC_NeedleStopTop";

namespace {

void traceEmc(std::int32_t level, const char* text)
{
    g_trace.lineIn(level, TCSI::kCategoryIn, text);
}

using Emc = CUpperShaftControlEMC;

} // namespace

// The states in the order of EState: name, parent, entry, exit, default. The root's default
// activates the sensor with its start/stop key enabled first; active's answers the sensor's stop.
const Emc::Chart::StateRow Emc::kStates[] = {
    {ROOT, "ROOT", ROOT, nullptr, nullptr, Chart::kNone,
     [](Emc& c) {
         c.reportStartToMSS();
         return init;
     }},
    {MSSFailed, "MSSFailed", ROOT},
    {init, "init", ROOT},
    {active, "active", ROOT, nullptr, nullptr, Chart::kNone,
     [](Emc& c) {
         c.confirmMSSStop();
         return stop;
     }},
    {stop, "stop", active,
     [](Emc& c) {
         if (UMSI::CMsgUMSDisableStart::isStartDisabled()) {
             c.showStartDisabled();
         } else {
             c.showLED5();
         }
     }},
    {moving, "moving", active, [](Emc& c) { c.switchLEDsOff(); }, nullptr, waitCondition},
    {waitCondition, "waitCondition", moving, nullptr, nullptr, Chart::kNone,
     [](Emc& c) { return c.runStartScript() ? runScript : checkStartConditions; }},
    {runScript, "runScript", waitCondition, nullptr, [](Emc& c) { c.abortStartScript(); }},
    {runScriptOnAbort, "runScriptOnAbort", waitCondition},
    {checkStartConditions, "checkStartConditions", waitCondition, [](Emc& c) { c.checkStartCondition(); }},
    // Its completion transition runs at once.
    {MSSStop, "MSSStop", waitCondition,
     [](Emc& c) { c.m_chart.transit(MSSStop, stop, [](Emc& o) { o.confirmMSSStop(); }); }},
    {run, "run", moving, [](Emc& c) { c.runAtMSSSpeed(1); }},
    {posMSS, "posMSS", moving},
    {posEMC, "posEMC", moving, [](Emc& c) { c.moveToEmcStopWindow(1); }},
    {soft, "soft", moving, [](Emc& c) { c.ignoreRunCondition(); }, nullptr, posSoft},
    {posSoft, "posSoft", soft},
    {softstop, "softstop", soft},
    {submode, "submode", soft, [](Emc&) { traceEmc(TCSI::kTraceError, "Enter submode"); },
     [](Emc&) { traceEmc(TCSI::kTraceError, "Leave submode"); }},
    {stoppedInSubmode, "stoppedInSubmode", soft},
    {resumeToStop, "resumeToStop", soft, [](Emc& c) { c.resumeToStopWindow(); }},
    {waitCondSoft, "waitCondSoft", moving},
    {resumeScript, "resumeScript", moving,
     [](Emc& c) {
         c.switchLEDsOff();
         c.checkAndAssertRunCondition();
     }},
    // With scriptStopped's entry the order goes out twice (see NOTE 2).
    {waitStopScript, "waitStopScript", moving, nullptr, [](Emc& c) { c.moveToEmcStopWindow(0); }},
    {waitScriptSoft, "waitScriptSoft", moving},
    {scriptStopped, "scriptStopped", moving, [](Emc& c) { c.moveToEmcStopWindow(0); }},
};

namespace {

// The way back to stop from anywhere in moving: the sensor hears the stop, the run set is released.
void backToStop(Emc& c)
{
    c.confirmMSSStop();
    c.ignoreRunCondition();
}

} // namespace

// Source, event, guard, action, target (none: internal). No state takes toDisableStart,
// toEnableStart or toUMSResultStart.
std::vector<Emc::Chart::Row> Emc::transitions(const Chart& chart)
{
    const auto s = [&chart](auto state) { return chart.state(state); };
    return {
        {s(init), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(active)},
        {s(init), toMSSAbort_CUpperShaftControlEMC_Event, nullptr,
         [](Emc&) { traceEmc(TCSI::kTraceWarning, "could not start MSS"); }, s(MSSFailed)},
        // A soft stop nobody asked for: back to stop through active's default (see NOTE 2).
        {s(active), toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr,
         [](Emc&) { traceEmc(TCSI::kTraceError, "Transition 11 Softstop at active"); }, s(active)},
        {s(stop), toMSSStart_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.confirmMSSStart(); }, s(moving)},
        {s(stop), toRecDisableStart_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.showStartDisabled(); }},
        {s(stop), toRecEnableStart_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.showLED5(); }},
        {s(moving), toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, backToStop, s(stop)},
        {s(moving), toUMSResultStop_CUpperShaftControlEMC_Event, nullptr, backToStop, s(stop)},
        {s(moving), toScriptFailed_CUpperShaftControlEMC_Event, nullptr, backToStop, s(stop)},
        {s(waitCondition), toConditionsOk_CUpperShaftControlEMC_Event, nullptr,
         [](Emc& c) { c.checkAndAssertRunCondition(); }, s(run)},
        {s(waitCondition), toSoftStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitCondSoft)},
        {s(runScript), toScriptOk_CUpperShaftControlEMC_Event, nullptr, nullptr, s(checkStartConditions)},
        {s(runScript), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(runScriptOnAbort)},
        {s(runScript), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(runScriptOnAbort)},
        // Not asked for: taken and ignored.
        {s(runScript), toConditionsOk_CUpperShaftControlEMC_Event},
        {s(runScript), toConditionsFailed_CUpperShaftControlEMC_Event},
        {s(runScriptOnAbort), toScriptOk_CUpperShaftControlEMC_Event, nullptr, nullptr, s(MSSStop)},
        {s(runScriptOnAbort), toScriptFailed_CUpperShaftControlEMC_Event, nullptr, nullptr, s(MSSStop)},
        {s(checkStartConditions), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(MSSStop)},
        {s(checkStartConditions), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(MSSStop)},
        {s(run), toMSSChange_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.runAtMSSSpeed(1); }},
        {s(run), toChangeMaxSpeed_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.runAtMSSSpeed(1); }},
        {s(run), toMSSStop_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.positionToStopWindow(false); },
         s(posMSS)},
        {s(run), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(posEMC)},
        {s(run), toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, nullptr, s(posEMC)},
        {s(run), toSoftStop_CUpperShaftControlEMC_Event, nullptr,
         [](Emc& c) {
             c.moveSoftToStopWindow();
             c.ignoreRunCondition();
         },
         s(soft)},
        {s(posMSS), toMSSChange_CUpperShaftControlEMC_Event, nullptr, nullptr, s(run)},
        {s(waitCondSoft), toConditionsOk_CUpperShaftControlEMC_Event, nullptr, [](Emc& c) { c.moveSoftToStopWindow(); },
         s(soft)},
        {s(waitCondSoft), toResumeSoftStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitCondition)},
        // Without a resume script nothing is taken: the shaft stays soft-stopped.
        {s(soft), toResumeSoftStop_CUpperShaftControlEMC_Event, [](Emc& c) { return c.runResumeScript(); }, nullptr,
         s(resumeScript)},
        {s(soft), toUMSResultSoftStop_CUpperShaftControlEMC_Event},
        {s(posSoft), toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(softstop)},
        {s(posSoft), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(resumeToStop)},
        {s(posSoft), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(resumeToStop)},
        {s(softstop), toEnterSubmode_CUpperShaftControlEMC_Event, nullptr, nullptr, s(submode)},
        {s(softstop), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(resumeToStop)},
        {s(softstop), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(resumeToStop)},
        {s(submode), toLeaveSubmode_CUpperShaftControlEMC_Event, nullptr, nullptr, s(softstop)},
        {s(submode), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(stoppedInSubmode)},
        {s(submode), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(stoppedInSubmode)},
        {s(stoppedInSubmode), toLeaveSubmode_CUpperShaftControlEMC_Event, nullptr, nullptr, s(resumeToStop)},
        {s(resumeScript), toScriptOk_CUpperShaftControlEMC_Event, nullptr, nullptr, s(run)},
        {s(resumeScript), toScriptFailed_CUpperShaftControlEMC_Event, nullptr, nullptr, s(run)},
        {s(resumeScript), toMSSStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitStopScript)},
        {s(resumeScript), toStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitStopScript)},
        {s(resumeScript), toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitStopScript)},
        {s(resumeScript), toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitStopScript)},
        {s(resumeScript), toSoftStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(waitScriptSoft)},
        {s(resumeScript), toConditionsOk_CUpperShaftControlEMC_Event},
        {s(waitStopScript), toScriptOk_CUpperShaftControlEMC_Event, nullptr, nullptr, s(scriptStopped)},
        {s(waitStopScript), toScriptFailed_CUpperShaftControlEMC_Event, nullptr, nullptr, s(scriptStopped)},
        {s(waitScriptSoft), toScriptOk_CUpperShaftControlEMC_Event, nullptr, nullptr, s(soft)},
        {s(waitScriptSoft), toScriptFailed_CUpperShaftControlEMC_Event, nullptr, nullptr, s(soft)},
        {s(waitScriptSoft), toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, nullptr, s(scriptStopped)},
    };
}

CUpperShaftControlEMC::CUpperShaftControlEMC(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, *this, kStates, &transitions)
{
    static_assert(std::size(kStates) == scriptStopped + 1, "one row per state");
    // The kickback check is never started in this mode; the observer reports starts and stops.
    m_kickbackCheck = new CCheckKickbackPosition();
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    loadStartScript();
    loadResumeScript();
    TCSI_ASSERT_AT(FwReactive::getThread() != nullptr && FwReactive::getThread() != FwDefaultThread::instance(false),
                   144);
    startBehavior();
}

CUpperShaftControlEMC::~CUpperShaftControlEMC() = default;

void CUpperShaftControlEMC::stopFading()
{
    TCSI_ASSERT_AT(false, 74);
}

void CUpperShaftControlEMC::resume()
{
    enableStart();
    m_chart.trigger(toResumeSoftStop_CUpperShaftControlEMC_Event);
}

void CUpperShaftControlEMC::stopAtNeedleBottom(bool)
{
    TCSI_ASSERT_AT(false, 158);
}

void CUpperShaftControlEMC::stopAtPreselectedPosition(bool)
{
    TCSI_ASSERT_AT(false, 164);
}

void CUpperShaftControlEMC::stopAtNeedleTop(bool softStop)
{
    m_stopWindow = kEmcNeedleStopTop;
    if (softStop) {
        m_chart.trigger(toSoftStop_CUpperShaftControlEMC_Event);
    } else {
        onStop();
    }
}

std::uint32_t CUpperShaftControlEMC::getMaxSpeed()
{
    bool found = false;
    std::uint32_t limit = kNoSpeedLimit;
    for (std::uint16_t id : {kEbySpeedLimit, kKvdSpeedLimit, kPresserFootSpeedMax}) {
        std::uint32_t value = 0;
        if (publishedLong(id, value) && (!found || value < limit)) {
            limit = value;
            found = true;
        }
    }
    if (!found) {
        // See NOTE 1.
        traceEmc(TCSI::kTraceWarning, "no embroidery speed limit published: the least pedal speed holds");
        return m_minMSSSpeed;
    }
    return limit;
}

void CUpperShaftControlEMC::onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message)
{
    m_chart.trigger(message->getSet() ? toRecDisableStart_CUpperShaftControlEMC_Event
                                      : toRecEnableStart_CUpperShaftControlEMC_Event);
}

void CUpperShaftControlEMC::moveSoftToStopWindow()
{
    m_driveSpeed = m_posSpeed;
    moveTo(m_stopWindow, true, UMSI::eUMSDirection_Forth, 0, m_posSpeed);
}

void CUpperShaftControlEMC::moveToEmcStopWindow(std::uint32_t rotations)
{
    CMsgUMSMoveToWindowSender::send(kEmcNeedleStopTop, false, UMSI::eUMSDirection_Forth, rotations, m_driveSpeed);
}

void CUpperShaftControlEMC::resumeToStopWindow()
{
    moveTo(m_stopWindow, false, UMSI::eUMSDirection_Forth, 0, m_driveSpeed);
    traceEmc(TCSI::kTraceError, "resumeToStop");
}

void CUpperShaftControlEMC::abortStartScript()
{
    if (CMDI::CCmdExecuter* script = getStartScript()) {
        script->setSessionVariable("$abort", 1.0);
    }
}

} // namespace USC

// NOTE 1: the three limits are published by the parameter sets long before a start, so a maximum
// with none of them published means the machine is not set up. Running at the pedal's least speed
// keeps the shaft slow instead of ordering the drive up to 2147483647 rpm.
//
// NOTE 2: two oddities of the embroidery sequence are kept on purpose: a drive's soft-stop result
// while running resets the controller to stop without releasing the run condition set, and a stop
// during the resume script sends the move to "EMC_NeedleStopTop" twice (the exit of waitStopScript
// and the entry of scriptStopped). The embroidery side's scripts are written against this
// behaviour.
