/*
 * Holds the shaft for a fixed time each time it enters one window, using a statechart with two
 * leaves under a root. The window's report and the timer's expiry are turned into triggers,
 * toWindowReached and toTimeOut, and each leaf consumes just one of them. The leaf handlers change
 * the state first and then call setTempStopWindow or resetTempStopWindow, which tell the
 * minimum-time manager and keep m_stopped in step.
 */
#include "drives/UMS/CTempStopControl.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <string>

namespace UMS {

namespace {

void traceTempStop(const std::string& text)
{
    g_tempStopTrace.line(TCSI::kTraceInfo, text);
}

} // namespace

using TempStop = CMinTimeManager::CTempStopControl;

// The default transition chooses by the shaft's position.
class CTempStopControl_ROOT : public FWK::CRootState {
public:
    explicit CTempStopControl_ROOT(TempStop* owner) : m_owner(owner) {}
    void enterDefault() override;

private:
    TempStop* m_owner;
};

// The holding state: it leaves on toTimeOut, so a further entry into the window during the hold
// neither restarts nor lengthens it.
class CTempStopControl_waitMinTime : public FWK::CLeaf<TempStop> {
public:
    CTempStopControl_waitMinTime(TempStop* owner, CTempStopControl_ROOT* root)
        : CLeaf(owner, root, root, {&TempStop::onWaitMinTime})
    {
    }
};

class CTempStopControl_waitForWindow : public FWK::CLeaf<TempStop> {
public:
    CTempStopControl_waitForWindow(TempStop* owner, CTempStopControl_ROOT* root)
        : CLeaf(owner, root, root, {&TempStop::onWaitForWindow})
    {
    }
};

// A start inside the window counts as an entry: the hold begins at once and lasts the full
// m_waitTime, however far the shaft already is through the window.
void CTempStopControl_ROOT::enterDefault()
{
    FwComponentState::enterState();
    if (m_owner->m_window->isInWindow()) {
        m_owner->setTempStopWindow();
        m_owner->m_waitMinTime->enterDefault();
    } else {
        m_owner->resetTempStopWindow();
        m_owner->m_waitForWindow->enterDefault();
    }
}

// m_waitTime is fixed here in ms, cut down from the window's µs: 12300 µs gives 12 ms. A minimum
// time set at the window later does not change it.
CMinTimeManager::CTempStopControl::CTempStopControl(CMinTimeManager* manager, CManager2Encoder* window,
                                                    FwThread* thread)
    : FwReactive(thread),
      // A window may ask for longer than one message timer runs (a limit of 0 rpm asks for 2147 s):
      // the stop then holds for the longest the timer runs.
      m_waitTime(std::min(window->getMinWindowTime() / 1000, MSGI::CMsgTimerTable::instance().getLongestTimeMs(
                                                                 MSGI::CMsgTimerTable::Longest::wholeTicks))),
      m_window(window), m_manager(manager), m_root(std::make_unique<CTempStopControl_ROOT>(this))
{
    m_waitMinTime = std::make_unique<CTempStopControl_waitMinTime>(this, m_root.get());
    m_waitForWindow = std::make_unique<CTempStopControl_waitForWindow>(this, m_root.get());
    setRootState(m_root.get());
    traceTempStop("Register TempStop Window: " + m_window->getWindowName());
    // Must come before startBehavior: registering re-evaluates whether the shaft is in the window,
    // and the root's default transition chooses by that. The false asks for no immediate report,
    // which would reach a statechart that has not started.
    m_window->addReceiver(this, false);
    TCSI_ASSERT_AT(thread != FwDefaultThread::instance(false), 700);
    FwReactive::startBehavior();
}

CMinTimeManager::CTempStopControl::~CTempStopControl()
{
    traceTempStop("Unregister TempStop Window: " + m_window->getWindowName());
    // The window is left first so that it keeps no pointer to this receiver; the statechart is
    // detached before its state objects are destroyed with the members.
    m_window->removeReceiver(this);
    stopTimer();
    setRootState(nullptr);
}

bool CMinTimeManager::CTempStopControl::isTempStopActive()
{
    traceTempStop("Get TempStop " + std::to_string(m_stopped ? 1 : 0) + " Window: " + m_window->getWindowName());
    return m_stopped;
}

void CMinTimeManager::CTempStopControl::setTempStopWindow()
{
    traceTempStop("Set TempStop Window: " + m_window->getWindowName());
    stopTimer();
    startTimeout(m_waitTime);
    m_manager->holdForTempStop();
    m_stopped = true;
}

void CMinTimeManager::CTempStopControl::resetTempStopWindow()
{
    traceTempStop("Reset TempStop Window: " + m_window->getWindowName());
    // Cleared before the manager is told, so isTempStopActive already answers false while
    // resetTempStop runs.
    m_stopped = false;
    m_manager->resetTempStop();
}

void CMinTimeManager::CTempStopControl::onWindow(const std::string&, bool inWindow, std::int32_t, std::uint32_t, void*)
{
    // Leaving the window is ignored: a hold ends by time.
    if (inWindow) {
        inject<toWindowReached>();
    }
}

void CMinTimeManager::CTempStopControl::onTimeout(MSGI::CMsgTimer*)
{
    inject<toTimeOut>();
}

template <std::int32_t Id>
void CMinTimeManager::CTempStopControl::inject()
{
    // The event lives on the stack for this call, so the transition must be complete when
    // consumeTrigger returns.
    CDriveEvent<Id> event;
    consumeTrigger(&event);
}

std::int32_t CMinTimeManager::CTempStopControl::onWaitMinTime(std::int32_t eventId)
{
    if (eventId != toTimeOut) {
        return kNotConsumed;
    }
    // The shaft may still stand in the window now. It is let go all the same, because
    // waitForWindow reacts to a new entry and not to being inside.
    FWK::changeState(m_root.get(), m_waitForWindow.get());
    resetTempStopWindow();
    return kConsumed;
}

std::int32_t CMinTimeManager::CTempStopControl::onWaitForWindow(std::int32_t eventId)
{
    if (eventId != toWindowReached) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_waitMinTime.get());
    setTempStopWindow();
    return kConsumed;
}

} // namespace UMS
