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

// The enclosing state of each state, in the order of EState.
using SwcState = CUpperShaftControlSWC::EState;
constexpr SwcState kSwcParents[] = {
    SwcState::ROOT,           // ROOT
    SwcState::ROOT,           // MSSFailed
    SwcState::ROOT,           // Init
    SwcState::ROOT,           // active
    SwcState::active,         // stop
    SwcState::stop,           // stopZero
    SwcState::stop,           // stopNoZero
    SwcState::active,         // moving
    SwcState::moving,         // waitCond
    SwcState::moving,         // speed
    SwcState::moving,         // posSWC
    SwcState::moving,         // posMSS
    SwcState::moving,         // posCondFailed
    SwcState::moving,         // posCond
    SwcState::moving,         // checkCondition
    SwcState::checkCondition, // runScript
    SwcState::checkCondition, // checkStartConditions
    SwcState::active,         // Kickback
    SwcState::Kickback,       // waitPos
    SwcState::Kickback,       // waitEnd
    SwcState::Kickback,       // runkickback
    SwcState::Kickback,       // kbConditions
    SwcState::kbConditions,   // kbConditions_runScript
    SwcState::kbConditions,   // checkKickbackConditions
    SwcState::active,         // controlLost
};
static_assert(std::size(kSwcParents) == SwcState::controlLost + 1);

} // namespace

CUpperShaftControlSWC::CUpperShaftControlSWC(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, kSwcParents)
{
    m_kickbackCheck = new CCheckKickbackPosition();
    m_machineStateObserver = new CMachineStateObserver(this, ownerThread);
    loadStartScript();
    loadStopScript();
    loadKickbackScript();
    TCSI_ASSERT_AT(FwReactive::getThread() != nullptr && FwReactive::getThread() != FwDefaultThread::instance(false), 225);
    startBehavior();
}

CUpperShaftControlSWC::~CUpperShaftControlSWC()
{
    m_chart.stopTimeout(kWaitCondTimeoutId);
    m_chart.stopTimeout(kWaitEndTimeoutId);
}

void CUpperShaftControlSWC::stopFading()
{
    m_speedLimit = m_fadingOverride.deactivate(m_requestedMaxSpeed);
    onChangeMaxSpeed();
}

void CUpperShaftControlSWC::startFading()
{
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
    stopAt(isNeedleStopUp() ? kNeedleStopTop : kNeedleStopBottom, softStop);
}

void CUpperShaftControlSWC::stopAtNeedleTop(bool softStop)
{
    stopAt(kNeedleStopTop, softStop);
}

void CUpperShaftControlSWC::stopAt(const char* window, bool softStop)
{
    if (softStop) {
        // Scripts and the PC link can ask for it: refused, the caller waits for a stop report.
        traceUsc(TCSI::kTraceError, "soft stop is not offered in sewing: ignored");
        return;
    }
    m_stopWindow = window;
    onStop();
}

void CUpperShaftControlSWC::onKickbackWindow(bool inWindow)
{
    m_chart.trigger(inWindow ? toKickBackNeedleUp_CUpperShaftControlSWC_Event : toKickBackNeedleDown_CUpperShaftControlSWC_Event);
}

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
    m_speedLimit = m_fadingOverride.setRequested(rpm);
    onChangeMaxSpeed();
}

void CUpperShaftControlSWC::onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*)
{
    toggleNeedleStop(kNeedleStopIsUp, "SEW_NEEDLE_STOP_POSITION_IS_UP");
}

void CUpperShaftControlSWC::enterRootDefault()
{
    reportStartToMSS();
    m_chart.transit(ROOT, Init);
}

std::int32_t CUpperShaftControlSWC::takeEvent(std::int32_t eventId)
{
    const EState current = m_chart.current();
    auto in = [this](EState state) { return m_chart.in(state); };

    if (eventId == FwTimeoutEvent::kTimeoutEventId) {
        if (m_chart.isTimeout(eventId, kWaitCondTimeoutId) && current == waitCond) {
            m_chart.transit(waitCond, posCond);
            return kConsumed;
        }
        if (m_chart.isTimeout(eventId, kWaitEndTimeoutId) && current == waitEnd) {
            m_chart.transit(waitEnd, stop, [this] {
                confirmMSSStop();
                showStartEnabled();
            });
            return kConsumed;
        }
        return kNotConsumed;
    }

    switch (eventId) {
    case toMSSAbort_CUpperShaftControlSWC_Event:
        if (current == Init) {
            m_chart.transit(Init, MSSFailed, [] { traceUsc(TCSI::kTraceWarning, "could not start MSS"); });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStop_CUpperShaftControlSWC_Event:
        if (current == Init) {
            m_chart.transit(Init, active);
            return kConsumed;
        }
        if (in(checkCondition)) {
            m_chart.transit(checkCondition, stop);
            return kConsumed;
        }
        if (current == speed) {
            m_chart.transit(speed, posMSS);
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStart_CUpperShaftControlSWC_Event:
        if (in(stop)) {
            m_chart.transit(stop, moving, [this] {
                confirmMSSStart();
                ignoreRunCondition();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSKickback_CUpperShaftControlSWC_Event:
        if (in(stop)) {
            m_chart.transit(stop, Kickback);
            return kConsumed;
        }
        return kNotConsumed;
    case toUMSControlLost_CUpperShaftControlSWC_Event:
        if (in(moving)) {
            m_chart.transit(moving, controlLost);
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsFailed_CUpperShaftControlSWC_Event:
        if (current == speed || current == posSWC || current == posMSS) {
            m_chart.transit(current, posCondFailed);
            return kConsumed;
        }
        if (current == posCondFailed) {
            return kConsumed; // taken and ignored: the drive is on its way to the big window
        }
        if (in(moving)) {
            m_chart.transit(moving, stop);
            return kConsumed;
        }
        if (in(Kickback)) {
            m_chart.transit(Kickback, stop, [this] { positionToBigWindow(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toUMSResultStop_CUpperShaftControlSWC_Event:
        if (current == posMSS) {
            m_chart.transit(posMSS, stopNoZero, [this] { confirmMSSStopNozero(); });
            return kConsumed;
        }
        if (in(moving)) {
            m_chart.transit(moving, stop);
            return kConsumed;
        }
        if (current == controlLost) {
            m_chart.transit(controlLost, stop);
            return kConsumed;
        }
        // The kickback key still held: the drive's stop belongs to the kickback.
        if (in(Kickback) && !isLastMSSSet(6, 1)) {
            m_chart.transit(Kickback, stop);
            return kConsumed;
        }
        return kNotConsumed;
    case toStop_CUpperShaftControlSWC_Event:
        if (in(checkCondition)) {
            m_chart.transit(checkCondition, stop);
            return kConsumed;
        }
        if (current == speed) {
            m_chart.transit(speed, posSWC);
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsOk_CUpperShaftControlSWC_Event:
        if (in(checkCondition)) {
            m_chart.transit(checkCondition, speed, [this] { checkAndAssertRunCondition(); });
            return kConsumed;
        }
        if (in(kbConditions)) {
            m_chart.transit(kbConditions, runkickback, [this] {
                checkAndAssertKickbackCondition();
                moveToNeedleStopAfterKickback();
            });
            return kConsumed;
        }
        return kNotConsumed;
    case toScriptFailed_CUpperShaftControlSWC_Event:
    case toScriptOk_CUpperShaftControlSWC_Event:
        // The script's outcome is not looked at: the condition check follows either way.
        if (current == runScript) {
            m_chart.transit(runScript, checkStartConditions);
            return kConsumed;
        }
        if (current == kbConditions_runScript) {
            m_chart.transit(kbConditions_runScript, checkKickbackConditions);
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSChange_CUpperShaftControlSWC_Event:
        if (current == speed) {
            runAtMSSSpeed(1);
            return kConsumed;
        }
        if (current == posMSS) {
            m_chart.transit(posMSS, speed);
            return kConsumed;
        }
        return kNotConsumed;
    case toChangeMaxSpeed_CUpperShaftControlSWC_Event:
        if (current == speed) {
            runAtMSSSpeed(0);
            return kConsumed;
        }
        return kNotConsumed;
    case toUMSResultSoftStop_CUpperShaftControlSWC_Event:
        if (current == posCondFailed) {
            m_chart.transit(posCondFailed, waitCond);
            return kConsumed;
        }
        return kNotConsumed;
    case toKickBackNeedleUp_CUpperShaftControlSWC_Event:
        if (current == waitPos) {
            m_chart.transit(waitPos, runkickback, [this] { moveToNeedleStopAfterKickback(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toKickBackNeedleDown_CUpperShaftControlSWC_Event:
        if (current == waitPos) {
            m_chart.transit(waitPos, kbConditions);
            return kConsumed;
        }
        return kNotConsumed;
    default:
        // toDisableStart, toEnableStart, toMSSKickbackEnd, toMSSStopNozero, the presser foot's
        // reports, toStartAccept and toUMSResultStart: no state takes them.
        return kNotConsumed;
    }
}

void CUpperShaftControlSWC::enter(EState state)
{
    switch (state) {
    case Init:
        showStartDisabled();
        traceUsc(TCSI::kTraceInfo, "Start USC");
        break;
    case stop:
        showStartEnabled();
        runStopScript();
        break;
    case stopZero:
        confirmMSSStop();
        break;
    case moving:
    case Kickback:
        switchLEDsOff();
        break;
    case checkStartConditions:
        checkStartCondition();
        break;
    case speed:
        runAtMSSSpeed(1);
        break;
    case posSWC:
        positionToStopWindow(false);
        break;
    case posMSS:
        positionToStopWindow(true);
        break;
    case posCondFailed:
        positionToBigWindow();
        break;
    case waitCond:
        m_chart.startTimeout(kWaitCondTimeoutId, kWaitMs);
        break;
    case posCond:
        kickbackToNeedleTop();
        break;
    case waitPos:
        startKickbackObservation();
        break;
    case checkKickbackConditions:
        checkKickbackCondition();
        break;
    case runkickback:
        switchLEDsOff();
        break;
    case waitEnd:
        m_chart.startTimeout(kWaitEndTimeoutId, kWaitMs);
        break;
    default:
        break;
    }
}

void CUpperShaftControlSWC::exit(EState state)
{
    switch (state) {
    case active:
    case moving:
        ignoreRunCondition();
        break;
    case Kickback:
        CMsgCCVIgnoreConditionSetSender::send(m_kickbackCondition);
        break;
    case waitPos:
        stopKickbackObservation();
        break;
    case waitCond:
        m_chart.stopTimeout(kWaitCondTimeoutId);
        break;
    case waitEnd:
        m_chart.stopTimeout(kWaitEndTimeoutId);
        break;
    default:
        break;
    }
}

void CUpperShaftControlSWC::enterDefault(EState state)
{
    switch (state) {
    case active:
        m_chart.enter(stop);
        enterDefault(stop);
        break;
    case stop:
        m_chart.enter(stopZero);
        break;
    case moving:
        m_chart.enter(checkCondition);
        enterDefault(checkCondition);
        break;
    case checkCondition:
        m_chart.enter(runStartScript() ? runScript : checkStartConditions);
        break;
    case Kickback:
        m_chart.enter(waitPos);
        break;
    case kbConditions:
        m_chart.enter(runKickbackScript() ? kbConditions_runScript : checkKickbackConditions);
        break;
    case runkickback:
        // Its completion transition runs at once.
        m_chart.transit(runkickback, waitEnd);
        break;
    default:
        break;
    }
}

const char* CUpperShaftControlSWC::getStateName(EState state)
{
    static const char* const names[] = {"ROOT",          "MSSFailed",      "Init",        "active",
                                        "stop",          "stopZero",       "stopNoZero",  "moving",
                                        "waitCond",      "speed",          "posSWC",      "posMSS",
                                        "posCondFailed", "posCond",        "checkCondition", "runScript",
                                        "checkStartConditions", "Kickback", "waitPos",    "waitEnd",
                                        "runkickback",   "kbConditions",   "kbConditions_runScript",
                                        "checkKickbackConditions", "controlLost"};
    return names[state];
}

} // namespace USC
