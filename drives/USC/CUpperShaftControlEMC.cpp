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

// State, event, guard, target (kNone: internal), action. No state takes toDisableStart,
// toEnableStart or toUMSResultStart.
const Emc::Chart::Transition Emc::kTransitions[] = {
    {init, toMSSStop_CUpperShaftControlEMC_Event, nullptr, active},
    {init, toMSSAbort_CUpperShaftControlEMC_Event, nullptr, MSSFailed,
     [](Emc&) { traceEmc(TCSI::kTraceWarning, "could not start MSS"); }},
    // A soft stop nobody asked for: back to stop through active's default (see NOTE 2).
    {active, toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, active,
     [](Emc&) { traceEmc(TCSI::kTraceError, "Transition 11 Softstop at active"); }},
    {stop, toMSSStart_CUpperShaftControlEMC_Event, nullptr, moving, [](Emc& c) { c.confirmMSSStart(); }},
    {stop, toRecDisableStart_CUpperShaftControlEMC_Event, nullptr, Chart::kNone, [](Emc& c) { c.showStartDisabled(); }},
    {stop, toRecEnableStart_CUpperShaftControlEMC_Event, nullptr, Chart::kNone, [](Emc& c) { c.showLED5(); }},
    {moving, toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, stop, backToStop},
    {moving, toUMSResultStop_CUpperShaftControlEMC_Event, nullptr, stop, backToStop},
    {moving, toScriptFailed_CUpperShaftControlEMC_Event, nullptr, stop, backToStop},
    {waitCondition, toConditionsOk_CUpperShaftControlEMC_Event, nullptr, run,
     [](Emc& c) { c.checkAndAssertRunCondition(); }},
    {waitCondition, toSoftStop_CUpperShaftControlEMC_Event, nullptr, waitCondSoft},
    {runScript, toScriptOk_CUpperShaftControlEMC_Event, nullptr, checkStartConditions},
    {runScript, toMSSStop_CUpperShaftControlEMC_Event, nullptr, runScriptOnAbort},
    {runScript, toStop_CUpperShaftControlEMC_Event, nullptr, runScriptOnAbort},
    // Not asked for: taken and ignored.
    {runScript, toConditionsOk_CUpperShaftControlEMC_Event, nullptr, Chart::kNone},
    {runScript, toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, Chart::kNone},
    {runScriptOnAbort, toScriptOk_CUpperShaftControlEMC_Event, nullptr, MSSStop},
    {runScriptOnAbort, toScriptFailed_CUpperShaftControlEMC_Event, nullptr, MSSStop},
    {checkStartConditions, toMSSStop_CUpperShaftControlEMC_Event, nullptr, MSSStop},
    {checkStartConditions, toStop_CUpperShaftControlEMC_Event, nullptr, MSSStop},
    {run, toMSSChange_CUpperShaftControlEMC_Event, nullptr, Chart::kNone, [](Emc& c) { c.runAtMSSSpeed(1); }},
    {run, toChangeMaxSpeed_CUpperShaftControlEMC_Event, nullptr, Chart::kNone, [](Emc& c) { c.runAtMSSSpeed(1); }},
    {run, toMSSStop_CUpperShaftControlEMC_Event, nullptr, posMSS, [](Emc& c) { c.positionToStopWindow(false); }},
    {run, toStop_CUpperShaftControlEMC_Event, nullptr, posEMC},
    {run, toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, posEMC},
    {run, toSoftStop_CUpperShaftControlEMC_Event, nullptr, soft,
     [](Emc& c) {
         c.moveSoftToStopWindow();
         c.ignoreRunCondition();
     }},
    {posMSS, toMSSChange_CUpperShaftControlEMC_Event, nullptr, run},
    {waitCondSoft, toConditionsOk_CUpperShaftControlEMC_Event, nullptr, soft, [](Emc& c) { c.moveSoftToStopWindow(); }},
    {waitCondSoft, toResumeSoftStop_CUpperShaftControlEMC_Event, nullptr, waitCondition},
    // Without a resume script nothing is taken: the shaft stays soft-stopped.
    {soft, toResumeSoftStop_CUpperShaftControlEMC_Event, [](Emc& c) { return c.runResumeScript(); }, resumeScript},
    {soft, toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, Chart::kNone},
    {posSoft, toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, softstop},
    {posSoft, toMSSStop_CUpperShaftControlEMC_Event, nullptr, resumeToStop},
    {posSoft, toStop_CUpperShaftControlEMC_Event, nullptr, resumeToStop},
    {softstop, toEnterSubmode_CUpperShaftControlEMC_Event, nullptr, submode},
    {softstop, toMSSStop_CUpperShaftControlEMC_Event, nullptr, resumeToStop},
    {softstop, toStop_CUpperShaftControlEMC_Event, nullptr, resumeToStop},
    {submode, toLeaveSubmode_CUpperShaftControlEMC_Event, nullptr, softstop},
    {submode, toMSSStop_CUpperShaftControlEMC_Event, nullptr, stoppedInSubmode},
    {submode, toStop_CUpperShaftControlEMC_Event, nullptr, stoppedInSubmode},
    {stoppedInSubmode, toLeaveSubmode_CUpperShaftControlEMC_Event, nullptr, resumeToStop},
    {resumeScript, toScriptOk_CUpperShaftControlEMC_Event, nullptr, run},
    {resumeScript, toScriptFailed_CUpperShaftControlEMC_Event, nullptr, run},
    {resumeScript, toMSSStop_CUpperShaftControlEMC_Event, nullptr, waitStopScript},
    {resumeScript, toStop_CUpperShaftControlEMC_Event, nullptr, waitStopScript},
    {resumeScript, toConditionsFailed_CUpperShaftControlEMC_Event, nullptr, waitStopScript},
    {resumeScript, toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, waitStopScript},
    {resumeScript, toSoftStop_CUpperShaftControlEMC_Event, nullptr, waitScriptSoft},
    {resumeScript, toConditionsOk_CUpperShaftControlEMC_Event, nullptr, Chart::kNone},
    {waitStopScript, toScriptOk_CUpperShaftControlEMC_Event, nullptr, scriptStopped},
    {waitStopScript, toScriptFailed_CUpperShaftControlEMC_Event, nullptr, scriptStopped},
    {waitScriptSoft, toScriptOk_CUpperShaftControlEMC_Event, nullptr, soft},
    {waitScriptSoft, toScriptFailed_CUpperShaftControlEMC_Event, nullptr, soft},
    {waitScriptSoft, toUMSResultSoftStop_CUpperShaftControlEMC_Event, nullptr, scriptStopped},
};

CUpperShaftControlEMC::CUpperShaftControlEMC(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, *this, kStates, kTransitions)
{
    static_assert(std::size(kStates) == scriptStopped + 1, "one row per state");
    // The kickback check is never started in this mode; the observer reports starts and stops.
    m_kickbackCheck = new CCheckKickbackPosition();
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    loadStartScript();
    loadResumeScript();
    TCSI_ASSERT_AT(FwReactive::getThread() != nullptr && FwReactive::getThread() != FwDefaultThread::instance(false), 144);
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
