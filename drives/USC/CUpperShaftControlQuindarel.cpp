#include "drives/USC/CUpperShaftControlQuindarel.h"

#include "drives/USC/UscTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <iterator>
#include <string>

namespace USC {

namespace {

using Qdl = CUpperShaftControlQuindarel;

} // namespace

// The states in the order of EState: name, parent, entry, exit, default.
const Qdl::Chart::StateRow Qdl::kStates[] = {
    {ROOT, "ROOT", ROOT, nullptr, nullptr, Init},
    {MMSFailed, "MMSFailed", ROOT},
    {Init, "Init", ROOT, [](Qdl& c) { c.reportStartToMSS(); }, [](Qdl& c) { c.informStopped(false); }},
    {Active, "Active", ROOT, nullptr, nullptr, Stop},
    {Stop, "Stop", Active,
     [](Qdl& c) {
         c.informStopped(false);
         c.confirmMSSStop();
         if (UMSI::CMsgUMSDisableStart::isStartDisabled()) {
             c.showStartDisabled();
         } else {
             c.showLED5();
         }
         c.traceEntry(Stop);
     }},
    {Moving, "Moving", Active,
     [](Qdl& c) {
         c.switchLEDsOff();
         c.traceEntry(Moving);
     },
     [](Qdl& c) {
         c.confirmMSSStop();
         c.ignoreRunCondition();
     },
     CheckConditions},
    {CheckConditions, "CheckConditions", Moving, [](Qdl& c) { c.checkConditionSet(kInitialCheck); }, nullptr,
     InitialConditions},
    {InitialConditions, "InitialConditions", CheckConditions, [](Qdl& c) { c.traceEntry(InitialConditions); }},
    {StartConditions, "StartConditions", CheckConditions,
     [](Qdl& c) {
         c.checkAndAssertConditionSet(c.m_startCondition);
         c.startCyclicTimer(kStartConditionMs);
         c.traceEntry(StartConditions);
     },
     [](Qdl& c) {
         c.stopTimer();
         c.CMsgCCVIgnoreConditionSetSender::send(c.m_startCondition);
     }},
    {WaitCondSoft, "WaitCondSoft", Moving},
    {Run, "Run", Moving,
     [](Qdl& c) {
         c.checkAndAssertRunCondition();
         c.moveNeedleDown();
     },
     nullptr, PosNeedleDown},
    {PosNeedleDown, "PosNeedleDown", Run, [](Qdl& c) { c.traceEntry(PosNeedleDown); }},
    {NeedleDown, "NeedleDown", Run,
     [](Qdl& c) {
         c.informStarted();
         c.traceEntry(NeedleDown);
     }},
    {SoftStop, "SoftStop", Moving, nullptr, nullptr, PosNeedleUp},
    {PosNeedleUp, "PosNeedleUp", SoftStop,
     [](Qdl& c) {
         c.moveNeedleUp(true);
         c.traceEntry(PosNeedleUp);
     }},
    {NeedleUp, "NeedleUp", SoftStop,
     [](Qdl& c) {
         c.informStopped(true);
         c.traceEntry(NeedleUp);
     }},
    {PosStop, "PosStop", Moving,
     [](Qdl& c) {
         c.moveNeedleUp(false);
         c.traceEntry(PosStop);
     }},
};

// Source, event, guard, action, target (none: internal). The ways back to Stop end the cycle with
// the needle moved up; Moving's exit answers the sensor and releases the run set. No state takes
// toChangeMaxSpeed, toDisableStart, toEnableStart, the sub-mode changes, toMSSChange or toScriptOk.
std::vector<Qdl::Chart::Row> Qdl::transitions(const Chart& chart)
{
    const auto s = [&chart](auto state) { return chart.state(state); };
    return {
        {s(Init), toMSSStop_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(Active)},
        {s(Init), toMSSAbort_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(MMSFailed)},
        {s(Stop), toMSSStart_CUpperShaftControlQuindarel_Event, nullptr, [](Qdl& c) { c.confirmMSSStart(); },
         s(Moving)},
        {s(Stop), toRecDisableStart_CUpperShaftControlQuindarel_Event, nullptr, [](Qdl& c) { c.showStartDisabled(); }},
        {s(Stop), toRecEnableStart_CUpperShaftControlQuindarel_Event, nullptr, [](Qdl& c) { c.showLED5(); }},
        {s(Moving), toConditionsFailed_CUpperShaftControlQuindarel_Event, nullptr,
         [](Qdl& c) {
             c.ignoreRunCondition();
             c.moveNeedleUp(false);
         },
         s(Stop)},
        {s(Moving), toEnterNeedleUpWindow_CUpperShaftControlQuindarel_Event, nullptr,
         [](Qdl& c) { c.moveNeedleUpShortest(false); }, s(Stop)},
        {s(CheckConditions), toSoftStop_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(WaitCondSoft)},
        {s(InitialConditions), toConditionsOk_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(StartConditions)},
        {s(StartConditions), toConditionsOk_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(Run)},
        // The start set may still come true within its time.
        {s(StartConditions), toConditionsFailed_CUpperShaftControlQuindarel_Event},
        {s(StartConditions), toTimerReceived_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(InitialConditions)},
        {s(WaitCondSoft), toConditionsOk_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(SoftStop)},
        {s(Run), toSoftStop_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(SoftStop)},
        {s(Run), toStop_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(PosStop)},
        {s(Run), toScriptFailed_CUpperShaftControlQuindarel_Event, nullptr, [](Qdl& c) { c.moveNeedleUp(false); },
         s(Stop)},
        {s(PosNeedleDown), toEnterNeedleDownWindow_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(NeedleDown)},
        {s(NeedleDown), toLeaveNeedleDownWindow_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(PosNeedleDown)},
        {s(SoftStop), toResumeSoftStop_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(Run)},
        {s(SoftStop), toScriptFailed_CUpperShaftControlQuindarel_Event, nullptr, [](Qdl& c) { c.moveNeedleUp(false); },
         s(Stop)},
        {s(PosNeedleUp), toEnterNeedleUpWindow_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(NeedleUp)},
        {s(NeedleUp), toLeaveNeedleUpWindow_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(PosNeedleUp)},
        {s(NeedleUp), toStop_CUpperShaftControlQuindarel_Event, nullptr, nullptr, s(PosStop)},
    };
}

CUpperShaftControlQuindarel::CUpperShaftControlQuindarel(FwThread* ownerThread)
    : FwReactive(ownerThread), m_chart(*this, *this, kStates, &transitions)
{
    static_assert(std::size(kStates) == PosStop + 1, "one row per state");
    registerWindow(m_needleDownWindow, 0);
    registerWindow(m_needleUpWindow, 0);
    TCSI_ASSERT_AT(FwReactive::getThread() != nullptr && FwReactive::getThread() != FwDefaultThread::instance(false),
                   145);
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
    if (message->getState() == UMSI::eUMSResult_UnderWay) {
        m_moveUnderWay = true;
        return;
    }
    if (message->getState() != UMSI::eUMSResult_Finished || m_moveUnderWay) {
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

void CUpperShaftControlQuindarel::traceEntry(EState state) const
{
    g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryIn, std::string("enter state_") + getStateName(state));
}

} // namespace USC

// NOTE 1: an order to a window in which the shaft already stands is answered by the drive as
// finished without a move, and no window report follows; a state waiting for that window would
// then wait for ever (PosStop after a stop in NeedleUp, PosNeedleUp after a soft stop held while
// the needle was up). Such an answer comes without the drive's "under way" report, which every
// real move sends first; so a finished answer to the current move that was never under way
// counts as the entry into the window the current state waits for. A move that did turn the
// shaft is followed by its window report as before, and its finished answer changes nothing.
