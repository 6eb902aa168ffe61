#include "drives/USC/CUpperShaftControlQuindarel.h"

#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <iterator>

namespace USC {

namespace {

// The enclosing state of each state, in the order of EState.
using QdlState = CUpperShaftControlQuindarel::EState;
constexpr QdlState kQuindarelParents[] = {
    QdlState::ROOT,            // ROOT
    QdlState::ROOT,            // MMSFailed
    QdlState::ROOT,            // Init
    QdlState::ROOT,            // Active
    QdlState::Active,          // Stop
    QdlState::Active,          // Moving
    QdlState::Moving,          // CheckConditions
    QdlState::CheckConditions, // InitialConditions
    QdlState::CheckConditions, // StartConditions
    QdlState::Moving,          // WaitCondSoft
    QdlState::Moving,          // Run
    QdlState::Run,             // PosNeedleDown
    QdlState::Run,             // NeedleDown
    QdlState::Moving,          // SoftStop
    QdlState::SoftStop,        // PosNeedleUp
    QdlState::SoftStop,        // NeedleUp
    QdlState::Moving,          // PosStop
};
static_assert(std::size(kQuindarelParents) == QdlState::PosStop + 1);

} // namespace

CUpperShaftControlQuindarel::CUpperShaftControlQuindarel(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, kQuindarelParents)
{
    registerWindow(m_needleDownWindow, 0);
    registerWindow(m_needleUpWindow, 0);
    TCSI_ASSERT_AT(FwReactive::getThread() != nullptr && FwReactive::getThread() != FwDefaultThread::instance(false), 145);
    startBehavior();
}

CUpperShaftControlQuindarel::~CUpperShaftControlQuindarel()
{
    stopTimer();
    unregisterWindow(m_needleDownWindow);
    unregisterWindow(m_needleUpWindow);
}

void CUpperShaftControlQuindarel::stopAtNeedleTop(bool softStop)
{
    if (softStop) {
        m_chart.trigger(toSoftStop_CUpperShaftControlQuindarel_Event);
    } else {
        onStop();
    }
}

void CUpperShaftControlQuindarel::onMsgUMSResult(UMSI::CMsgUMSResult* message)
{
    CUpperShaftControl::onMsgUMSResult(message);
    if (message->getId() != m_moveId) {
        return;
    }
    if (message->getState() == kResultUnderWay) {
        m_moveUnderWay = true;
        return;
    }
    if (message->getState() != kResultFinished || m_moveUnderWay) {
        return;
    }
    // See NOTE 1.
    const EState current = m_chart.current();
    if (current == PosNeedleDown) {
        m_chart.trigger(toEnterNeedleDownWindow_CUpperShaftControlQuindarel_Event);
    } else if (current == PosNeedleUp || current == PosStop) {
        m_chart.trigger(toEnterNeedleUpWindow_CUpperShaftControlQuindarel_Event);
    }
}

void CUpperShaftControlQuindarel::onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message)
{
    m_chart.trigger(message->getSet() ? toRecDisableStart_CUpperShaftControlQuindarel_Event
                              : toRecEnableStart_CUpperShaftControlQuindarel_Event);
}

void CUpperShaftControlQuindarel::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    const bool in = message->isInWindow();
    if (message->getWindowName() == m_needleDownWindow) {
        m_chart.trigger(in ? toEnterNeedleDownWindow_CUpperShaftControlQuindarel_Event
                   : toLeaveNeedleDownWindow_CUpperShaftControlQuindarel_Event);
    } else {
        m_chart.trigger(in ? toEnterNeedleUpWindow_CUpperShaftControlQuindarel_Event
                   : toLeaveNeedleUpWindow_CUpperShaftControlQuindarel_Event);
    }
}

void CUpperShaftControlQuindarel::move(const std::string& window, bool softStop, std::int32_t direction)
{
    m_moveUnderWay = false;
    moveTo(window, softStop, direction, 0, kMoveSpeed);
}

void CUpperShaftControlQuindarel::moveNeedleDown()
{
    move(m_needleDownWindow, true, UMSI::eUMSDirection_Forth);
}

void CUpperShaftControlQuindarel::moveNeedleUp(bool softStop)
{
    move(m_needleUpWindow, softStop, UMSI::eUMSDirection_Forth);
}

void CUpperShaftControlQuindarel::moveNeedleUpShortest(bool softStop)
{
    move(m_needleUpWindow, softStop, UMSI::eUMSDirection_Any);
}

void CUpperShaftControlQuindarel::enterRootDefault()
{
    m_chart.transit(ROOT, Init);
}

std::int32_t CUpperShaftControlQuindarel::takeEvent(std::int32_t eventId)
{
    const EState current = m_chart.current();
    auto in = [this](EState state) { return m_chart.in(state); };
    // Ends the cycle with the needle moved up; Moving's exit answers the sensor and releases the run set.
    auto endWithNeedleUp = [this](EState source, bool releaseRunSet) {
        m_chart.transit(source, Stop, [this, releaseRunSet] {
            if (releaseRunSet) {
                ignoreRunCondition();
            }
            moveNeedleUp(false);
        });
        return kConsumed;
    };

    switch (eventId) {
    case toMSSStop_CUpperShaftControlQuindarel_Event:
        if (current == Init) {
            m_chart.transit(Init, Active);
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSAbort_CUpperShaftControlQuindarel_Event:
        if (current == Init) {
            m_chart.transit(Init, MMSFailed);
            return kConsumed;
        }
        return kNotConsumed;
    case toMSSStart_CUpperShaftControlQuindarel_Event:
        if (current == Stop) {
            m_chart.transit(Stop, Moving, [this] { confirmMSSStart(); });
            return kConsumed;
        }
        return kNotConsumed;
    case toRecDisableStart_CUpperShaftControlQuindarel_Event:
        if (current == Stop) {
            showStartDisabled();
            return kConsumed;
        }
        return kNotConsumed;
    case toRecEnableStart_CUpperShaftControlQuindarel_Event:
        if (current == Stop) {
            showLED5();
            return kConsumed;
        }
        return kNotConsumed;
    case toConditionsFailed_CUpperShaftControlQuindarel_Event:
        if (current == StartConditions) {
            return kConsumed; // the start set may still come true within its time
        }
        return in(Moving) ? endWithNeedleUp(Moving, true) : kNotConsumed;
    case toConditionsOk_CUpperShaftControlQuindarel_Event:
        if (current == InitialConditions) {
            m_chart.transit(InitialConditions, StartConditions);
            return kConsumed;
        }
        if (current == StartConditions) {
            m_chart.transit(CheckConditions, Run);
            return kConsumed;
        }
        if (current == WaitCondSoft) {
            m_chart.transit(WaitCondSoft, SoftStop);
            return kConsumed;
        }
        return kNotConsumed;
    case toTimerReceived_CUpperShaftControlQuindarel_Event:
        if (current == StartConditions) {
            m_chart.transit(StartConditions, InitialConditions);
            return kConsumed;
        }
        return kNotConsumed;
    case toSoftStop_CUpperShaftControlQuindarel_Event:
        if (in(CheckConditions)) {
            m_chart.transit(CheckConditions, WaitCondSoft);
            return kConsumed;
        }
        if (in(Run)) {
            m_chart.transit(Run, SoftStop);
            return kConsumed;
        }
        return kNotConsumed;
    case toStop_CUpperShaftControlQuindarel_Event:
        if (current == NeedleUp) {
            m_chart.transit(NeedleUp, PosStop);
            return kConsumed;
        }
        if (in(Run)) {
            m_chart.transit(Run, PosStop);
            return kConsumed;
        }
        return kNotConsumed;
    case toScriptFailed_CUpperShaftControlQuindarel_Event:
        if (in(Run)) {
            return endWithNeedleUp(Run, false);
        }
        if (in(SoftStop)) {
            return endWithNeedleUp(SoftStop, false);
        }
        return kNotConsumed;
    case toEnterNeedleDownWindow_CUpperShaftControlQuindarel_Event:
        if (current == PosNeedleDown) {
            m_chart.transit(PosNeedleDown, NeedleDown);
            return kConsumed;
        }
        return kNotConsumed;
    case toLeaveNeedleDownWindow_CUpperShaftControlQuindarel_Event:
        if (current == NeedleDown) {
            m_chart.transit(NeedleDown, PosNeedleDown);
            return kConsumed;
        }
        return kNotConsumed;
    case toEnterNeedleUpWindow_CUpperShaftControlQuindarel_Event:
        if (current == PosNeedleUp) {
            m_chart.transit(PosNeedleUp, NeedleUp);
            return kConsumed;
        }
        if (in(Moving)) {
            m_chart.transit(Moving, Stop, [this] { moveNeedleUpShortest(false); });
            return kConsumed;
        }
        return kNotConsumed;
    case toLeaveNeedleUpWindow_CUpperShaftControlQuindarel_Event:
        if (current == NeedleUp) {
            m_chart.transit(NeedleUp, PosNeedleUp);
            return kConsumed;
        }
        return kNotConsumed;
    case toResumeSoftStop_CUpperShaftControlQuindarel_Event:
        if (in(SoftStop)) {
            m_chart.transit(SoftStop, Run);
            return kConsumed;
        }
        return kNotConsumed;
    default:
        // toChangeMaxSpeed, toDisableStart, toEnableStart, the sub-mode changes, toMSSChange and
        // toScriptOk: no state takes them.
        return kNotConsumed;
    }
}

void CUpperShaftControlQuindarel::enter(EState state)
{
    switch (state) {
    case Init:
        reportStartToMSS();
        return;
    case Stop:
        informStopped(false);
        confirmMSSStop();
        if (UMSI::CMsgUMSDisableStart::isStartDisabled()) {
            showStartDisabled();
        } else {
            showLED5();
        }
        break;
    case Moving:
        switchLEDsOff();
        break;
    case CheckConditions:
        checkConditionSet(kInitialCheck);
        return;
    case StartConditions:
        checkAndAssertConditionSet(m_startCondition);
        startCyclicTimer(kStartConditionMs);
        break;
    case Run:
        checkAndAssertRunCondition();
        moveNeedleDown();
        return;
    case NeedleDown:
        informStarted();
        break;
    case PosNeedleUp:
        moveNeedleUp(true);
        break;
    case NeedleUp:
        informStopped(true);
        break;
    case PosStop:
        moveNeedleUp(false);
        break;
    case InitialConditions:
    case PosNeedleDown:
        break;
    default:
        return;
    }
    g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryIn, std::string("enter state_") + getStateName(state));
}

void CUpperShaftControlQuindarel::exit(EState state)
{
    switch (state) {
    case Init:
        informStopped(false);
        break;
    case Moving:
        confirmMSSStop();
        ignoreRunCondition();
        break;
    case StartConditions:
        stopTimer();
        CMsgCCVIgnoreConditionSetSender::send(m_startCondition);
        break;
    default:
        break;
    }
}

void CUpperShaftControlQuindarel::enterDefault(EState state)
{
    switch (state) {
    case Active:
        m_chart.enter(Stop);
        break;
    case Moving:
        m_chart.enter(CheckConditions);
        enterDefault(CheckConditions);
        break;
    case CheckConditions:
        m_chart.enter(InitialConditions);
        break;
    case Run:
        m_chart.enter(PosNeedleDown);
        break;
    case SoftStop:
        m_chart.enter(PosNeedleUp);
        break;
    default:
        break;
    }
}

const char* CUpperShaftControlQuindarel::getStateName(EState state)
{
    static const char* const names[] = {"ROOT",         "MMSFailed",      "Init",         "Active",
                                        "Stop",         "Moving",         "CheckConditions", "InitialConditions",
                                        "StartConditions", "WaitCondSoft", "Run",         "PosNeedleDown",
                                        "NeedleDown",   "SoftStop",       "PosNeedleUp",  "NeedleUp",
                                        "PosStop"};
    static_assert(std::size(names) == PosStop + 1);
    return names[state];
}

} // namespace USC

// NOTE 1: an order to a window in which the shaft already stands is answered by the drive as
// finished without a move, and no window report follows; a state waiting for that window would
// then wait for ever (PosStop after a stop in NeedleUp, PosNeedleUp after a soft stop held while
// the needle was up). Such an answer comes without the drive's "under way" report, which every
// real move sends first; so a finished answer to the current move that was never under way
// counts as the entry into the window the current state waits for. A move that did turn the
// shaft is followed by its window report as before, and its finished answer changes nothing.
