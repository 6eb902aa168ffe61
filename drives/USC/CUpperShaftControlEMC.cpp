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

// The enclosing state of each state, in the order of EState.
using EmcState = CUpperShaftControlEMC::EState;
constexpr EmcState kEmcParents[] = {
    EmcState::ROOT,          // ROOT
    EmcState::ROOT,          // MSSFailed
    EmcState::ROOT,          // init
    EmcState::ROOT,          // active
    EmcState::active,        // stop
    EmcState::active,        // moving
    EmcState::moving,        // waitCondition
    EmcState::waitCondition, // runScript
    EmcState::waitCondition, // runScriptOnAbort
    EmcState::waitCondition, // checkStartConditions
    EmcState::waitCondition, // MSSStop
    EmcState::moving,        // run
    EmcState::moving,        // posMSS
    EmcState::moving,        // posEMC
    EmcState::moving,        // soft
    EmcState::soft,          // posSoft
    EmcState::soft,          // softstop
    EmcState::soft,          // submode
    EmcState::soft,          // stoppedInSubmode
    EmcState::soft,          // resumeToStop
    EmcState::moving,        // waitCondSoft
    EmcState::moving,        // resumeScript
    EmcState::moving,        // waitStopScript
    EmcState::moving,        // waitScriptSoft
    EmcState::moving,        // scriptStopped
};
static_assert(std::size(kEmcParents) == EmcState::scriptStopped + 1);

} // namespace

CUpperShaftControlEMC::CUpperShaftControlEMC(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, kEmcParents)
{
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

void CUpperShaftControlEMC::enterRootDefault()
{
    reportStartToMSS();
    m_chart.transit(ROOT, init);
}

std::int32_t CUpperShaftControlEMC::takeEvent(std::int32_t eventId)
{
    const EState current = m_chart.current();
    auto in = [this](EState state) { return m_chart.in(state); };
    // The way back to stop from anywhere in moving: the sensor hears the stop, the run set is released.
    auto backToStop = [this] {
        m_chart.transit(moving, stop, [this] {
            confirmMSSStop();
            ignoreRunCondition();
        });
        return kConsumed;
    };

    switch (eventId) {
    case toMSSAbort_CUpperShaftControlEMC_Event:
        if (current == init) {
            m_chart.transit(init, MSSFailed, [] { traceEmc(TCSI::kTraceWarning, "could not start MSS"); });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStop_CUpperShaftControlEMC_Event:
    case toStop_CUpperShaftControlEMC_Event: {
        const bool operatorStop = eventId == toMSSStop_CUpperShaftControlEMC_Event;
        if (operatorStop && current == init) {
            m_chart.transit(init, active);
        } else if (current == runScript) {
            m_chart.transit(runScript, runScriptOnAbort);
        } else if (current == checkStartConditions) {
            m_chart.transit(checkStartConditions, MSSStop);
        } else if (current == run && operatorStop) {
            m_chart.transit(run, posMSS, [this] { positionToStopWindow(false); });
        } else if (current == run) {
            m_chart.transit(run, posEMC);
        } else if (current == posSoft || current == softstop) {
            m_chart.transit(current, resumeToStop);
        } else if (current == submode) {
            m_chart.transit(submode, stoppedInSubmode);
        } else if (current == resumeScript) {
            m_chart.transit(resumeScript, waitStopScript);
        } else {
            return kNotConsumed;
        }
        return kConsumed;
    }
    case toMSSStart_CUpperShaftControlEMC_Event:
        if (current == stop) {
            m_chart.transit(stop, moving, [this] { confirmMSSStart(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toRecDisableStart_CUpperShaftControlEMC_Event:
        if (current == stop) {
            showStartDisabled();
            return kConsumed;
        }
        return kNotConsumed;
    case toRecEnableStart_CUpperShaftControlEMC_Event:
        if (current == stop) {
            showLED5();
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsOk_CUpperShaftControlEMC_Event:
        if (current == runScript || current == resumeScript) {
            return kConsumed; // not asked for: taken and ignored
        }
        if (current == waitCondSoft) {
            m_chart.transit(waitCondSoft, soft, [this] { moveSoftToStopWindow(); });
            return kConsumed;
        }
        if (in(waitCondition)) {
            m_chart.transit(waitCondition, run, [this] { checkAndAssertRunCondition(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsFailed_CUpperShaftControlEMC_Event:
        if (current == runScript) {
            return kConsumed;
        }
        if (current == run) {
            m_chart.transit(run, posEMC);
            return kConsumed;
        }
        if (current == resumeScript) {
            m_chart.transit(resumeScript, waitStopScript);
            return kConsumed;
        }
        return in(moving) ? backToStop() : kNotConsumed;
    case toUMSResultStop_CUpperShaftControlEMC_Event:
        return in(moving) ? backToStop() : kNotConsumed;
    case toScriptOk_CUpperShaftControlEMC_Event:
    case toScriptFailed_CUpperShaftControlEMC_Event:
        if (current == runScript && eventId == toScriptOk_CUpperShaftControlEMC_Event) {
            m_chart.transit(runScript, checkStartConditions);
        } else if (current == runScriptOnAbort) {
            m_chart.transit(runScriptOnAbort, MSSStop);
        } else if (current == resumeScript) {
            m_chart.transit(resumeScript, run);
        } else if (current == waitStopScript) {
            m_chart.transit(waitStopScript, scriptStopped);
        } else if (current == waitScriptSoft) {
            m_chart.transit(waitScriptSoft, soft);
        } else if (eventId == toScriptFailed_CUpperShaftControlEMC_Event && in(moving)) {
            return backToStop();
        } else {
            return kNotConsumed;
        }
        return kConsumed;
    case toSoftStop_CUpperShaftControlEMC_Event:
        if (current == run) {
            m_chart.transit(run, soft, [this] {
                moveSoftToStopWindow();
                ignoreRunCondition();
            });
        } else if (current == resumeScript) {
            m_chart.transit(resumeScript, waitScriptSoft);
        } else if (in(waitCondition)) {
            m_chart.transit(waitCondition, waitCondSoft);
        } else {
            return kNotConsumed;
        }
        return kConsumed;
    case toMSSChange_CUpperShaftControlEMC_Event:
        if (current == run) {
            runAtMSSSpeed(1);
            return kConsumed;
        }
        if (current == posMSS) {
            m_chart.transit(posMSS, run);
            return kConsumed;
        }
        return kNotConsumed;
    case toChangeMaxSpeed_CUpperShaftControlEMC_Event:
        if (current == run) {
            runAtMSSSpeed(1);
            return kConsumed;
        }
        return kNotConsumed;
    case toResumeSoftStop_CUpperShaftControlEMC_Event:
        if (current == waitCondSoft) {
            m_chart.transit(waitCondSoft, waitCondition);
            return kConsumed;
        }
        // Without a resume script nothing is taken: the shaft stays soft-stopped.
        if (in(soft) && runResumeScript()) {
            m_chart.transit(soft, resumeScript);
            return kConsumed;
        }
        return kNotConsumed;
    case toUMSResultSoftStop_CUpperShaftControlEMC_Event:
        if (current == posSoft) {
            m_chart.transit(posSoft, softstop);
        } else if (in(soft)) {
            // taken and ignored
        } else if (current == resumeScript) {
            m_chart.transit(resumeScript, waitStopScript);
        } else if (current == waitScriptSoft) {
            m_chart.transit(waitScriptSoft, scriptStopped);
        } else if (in(active)) {
            // A soft stop nobody asked for: back to stop through active's default (see NOTE 2).
            m_chart.transit(active, active, [] { traceEmc(TCSI::kTraceError, "Transition 11 Softstop at active"); });
        } else {
            return kNotConsumed;
        }
        return kConsumed;
    case toEnterSubmode_CUpperShaftControlEMC_Event:
        if (current == softstop) {
            m_chart.transit(softstop, submode);
            return kConsumed;
        }
        return kNotConsumed;
    case toLeaveSubmode_CUpperShaftControlEMC_Event:
        if (current == submode) {
            m_chart.transit(submode, softstop);
            return kConsumed;
        }
        if (current == stoppedInSubmode) {
            m_chart.transit(stoppedInSubmode, resumeToStop);
            return kConsumed;
        }
        return kNotConsumed;
    default:
        // toDisableStart, toEnableStart and toUMSResultStart: no state takes them.
        return kNotConsumed;
    }
}

void CUpperShaftControlEMC::enter(EState state)
{
    switch (state) {
    case stop:
        if (UMSI::CMsgUMSDisableStart::isStartDisabled()) {
            showStartDisabled();
        } else {
            showLED5();
        }
        break;
    case moving:
        switchLEDsOff();
        break;
    case checkStartConditions:
        checkStartCondition();
        break;
    case run:
        runAtMSSSpeed(1);
        break;
    case posEMC:
        moveToEmcStopWindow(1);
        break;
    case soft:
        ignoreRunCondition();
        break;
    case submode:
        traceEmc(TCSI::kTraceError, "Enter submode");
        break;
    case resumeToStop:
        resumeToStopWindow();
        break;
    case resumeScript:
        switchLEDsOff();
        checkAndAssertRunCondition();
        break;
    case scriptStopped:
        moveToEmcStopWindow(0);
        break;
    default:
        break;
    }
}

void CUpperShaftControlEMC::exit(EState state)
{
    switch (state) {
    case runScript:
        abortStartScript();
        break;
    case submode:
        traceEmc(TCSI::kTraceError, "Leave submode");
        break;
    case waitStopScript:
        // With scriptStopped's entry the order goes out twice (see NOTE 2).
        moveToEmcStopWindow(0);
        break;
    default:
        break;
    }
}

void CUpperShaftControlEMC::enterDefault(EState state)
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
    case MSSStop:
        // Its completion transition runs at once.
        m_chart.transit(MSSStop, stop, [this] { confirmMSSStop(); });
        break;
    case soft:
        m_chart.enter(posSoft);
        break;
    default:
        break;
    }
}

const char* CUpperShaftControlEMC::getStateName(EState state)
{
    static const char* const names[] = {"ROOT",         "MSSFailed",        "init",        "active",
                                        "stop",         "moving",           "waitCondition", "runScript",
                                        "runScriptOnAbort", "checkStartConditions", "MSSStop", "run",
                                        "posMSS",       "posEMC",           "soft",        "posSoft",
                                        "softstop",     "submode",          "stoppedInSubmode", "resumeToStop",
                                        "waitCondSoft", "resumeScript",     "waitStopScript", "waitScriptSoft",
                                        "scriptStopped"};
    static_assert(std::size(names) == scriptStopped + 1);
    return names[state];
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
