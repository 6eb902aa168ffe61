/*
 * Turns the minimum times of the shaft's windows into a speed cap for the position controller and
 * a waiting time before each start. A changed time or a lost window leads to resetTempStop, which
 * hands over 0 while a temporary stop is active and otherwise the result of computeMaxSpeed. A
 * start runs through nested states: checkTimeOut bounds the whole wait, checkWait inside it times
 * the wait itself, and Count inside that adds up the time passed. Both halves meet in
 * onNewTimeSet, where a new time for a window the shaft stands in can change a wait that is
 * already running.
 */
#include "drives/UMS/CMinTimeManager.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/CTempStopControl.h"
#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <limits>
#include <string>

namespace UMS {

namespace {

// Each state asks isDriveTimeout for its own id, so the three ids must differ.
constexpr std::int32_t kTimeOutTimerId = 1;
constexpr std::int32_t kWaitTimerId = 2;
constexpr std::int32_t kCountTimerId = 3;
// One tick of Count; m_elapsed therefore grows in steps of 10 ms.
constexpr std::uint32_t kCountStepMs = 10;
// The largest signed value in an unsigned type: computeMaxSpeed can compare unsigned, and the
// later casts to std::int32_t stay positive. The controller receives it when no window limits the
// speed.
constexpr std::uint32_t kNoLimit = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());

// A new minimum time (ms) for a window the shaft stands in.
class toNewWindow_CMinTimeManager_Event : public FwEvent {
public:
    // onCheckWait casts the current event to this class on the strength of the id alone, so an
    // event with the id toNewWindow must be of this class.
    explicit toNewWindow_CMinTimeManager_Event(std::uint32_t ms) : FwEvent(CMinTimeManager::toNewWindow), m_ms(ms) {}
    std::uint32_t getMs() const { return m_ms; }

private:
    std::uint32_t m_ms;
};

using toCancelStart_CMinTimeManager_Event = CDriveEvent<CMinTimeManager::toCancelStart>;
using toWantStart_CMinTimeManager_Event = CDriveEvent<CMinTimeManager::toWantStart>;

void traceMinTime(std::int32_t category, const std::string& text)
{
    g_minTimeTrace.lineIn(TCSI::kTraceInfo, category, text);
}

} // namespace

class CMinTimeManager_ROOT : public FWK::CRootState {};

// Rests between starts. It needs no entry or exit action, because the timers belong to the states
// of the wait and are withdrawn by their exits.
class CMinTimeManager_waitForStart : public FWK::CLeaf<CMinTimeManager> {
public:
    CMinTimeManager_waitForStart(CMinTimeManager* owner, CMinTimeManager_ROOT* root)
        : CLeaf(owner, root, root, {&CMinTimeManager::onWaitForStart})
    {
    }
};

// Encloses the wait, so that its timer bounds it even when checkWait starts anew. With m_timeoutMs
// at its default of 5000, a wait of 1200 ms ends in acceptance, one of 6000 ms in a refusal after
// 5000 ms.
class CMinTimeManager_checkTimeOut : public FWK::COrState<CMinTimeManager> {
public:
    CMinTimeManager_checkTimeOut(CMinTimeManager* owner, CMinTimeManager_ROOT* root)
        : COrState(owner, root,
                   {&CMinTimeManager::onCheckTimeOut, &CMinTimeManager::enterCheckTimeOut,
                    &CMinTimeManager::exitCheckTimeOut})
    {
    }
};

// Left and entered again for a new minimum time, which restarts its timer with the changed
// m_waitTime.
class CMinTimeManager_checkWait : public FWK::COrState<CMinTimeManager> {
public:
    CMinTimeManager_checkWait(CMinTimeManager* owner, CMinTimeManager_checkTimeOut* parent)
        : COrState(owner, parent,
                   {&CMinTimeManager::onCheckWait, &CMinTimeManager::enterCheckWait, &CMinTimeManager::exitCheckWait})
    {
    }
};

// The leaf that is active during a wait. What it does not consume is left to checkWait and then to
// checkTimeOut.
class CMinTimeManager_Count : public FWK::CLeaf<CMinTimeManager> {
public:
    CMinTimeManager_Count(CMinTimeManager* owner, CMinTimeManager_checkWait* parent, CMinTimeManager_ROOT* root)
        : CLeaf(owner, parent, root,
                {&CMinTimeManager::onCount, &CMinTimeManager::enterCount, &CMinTimeManager::exitCount})
    {
    }
};

CMinTimeManager::CMinTimeManager(FwThread* thread)
    : FwReactive(thread), m_calculationTime("Max Speed calc time (us)", g_minTimeTrace, 0),
      m_speed("Speed Max minTime(rpm)", g_minTimeTrace, 0), m_root(std::make_unique<CMinTimeManager_ROOT>())
{
    // Parents are built before their children, which take a pointer to them. Through the defaults,
    // entering checkTimeOut leads down to Count and so starts all three timers in one transition.
    m_waitForStart = std::make_unique<CMinTimeManager_waitForStart>(this, m_root.get());
    m_checkTimeOut = std::make_unique<CMinTimeManager_checkTimeOut>(this, m_root.get());
    m_checkWait = std::make_unique<CMinTimeManager_checkWait>(this, m_checkTimeOut.get());
    m_count = std::make_unique<CMinTimeManager_Count>(this, m_checkWait.get(), m_root.get());
    m_root->setDefault(m_waitForStart.get());
    m_checkTimeOut->setDefault(m_checkWait.get());
    m_checkWait->setDefault(m_count.get());
    setRootState(m_root.get());
}

CMinTimeManager::~CMinTimeManager()
{
    // A temporary stop that leaves its window may end the window's supervision, which calls back
    // here: the controller hears nothing more, and the list is empty by then.
    m_positionController = nullptr;
    std::vector<std::unique_ptr<CTempStopControl>> stops;
    stops.swap(m_tempStops);
    stops.clear();
    // Scheduled time-outs refer to this object, so they are withdrawn before it goes, whichever of
    // them are running.
    if (FwReactive::getThread() != nullptr) {
        for (std::int32_t id : {kTimeOutTimerId, kWaitTimerId, kCountTimerId}) {
            FwReactive::getThread()->unscheduleTimeout(id, this);
        }
    }
    // Detaches the states before the members that own them are destroyed.
    setRootState(nullptr);
}

bool CMinTimeManager::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this)) {
        traceMinTime(TCSI::kCategoryDefault, "No Configuration Loaded");
        return false;
    }
    return true;
}

void CMinTimeManager::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MinSpeed", m_minSpeed);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

bool CMinTimeManager::startBehavior()
{
    TCSI_ASSERT_AT(FwReactive::getThread() != FwDefaultThread::instance(false), 415);
    return FwReactive::startBehavior();
}

void CMinTimeManager::wantStart()
{
    // The event can live on the stack because it is handled before consumeTrigger returns. The
    // states of a running wait do not consume it, so asking again does not restart the wait.
    toWantStart_CMinTimeManager_Event event;
    consumeTrigger(&event);
}

void CMinTimeManager::cancelStart()
{
    // Consumed by checkTimeOut; the exits withdraw the timers, so no answer follows. In
    // waitForStart it has no effect.
    toCancelStart_CMinTimeManager_Event event;
    consumeTrigger(&event);
}

// Takes the lowest window limit, with m_minSpeed as the floor. With a floor of 70 and limits of
// 300, 120 and 60, the result goes 300, 120, 70, and useBrake stays as the window with 120 set it.
// Once the floor is reached, no later window changes the result, since a limit of 70 or more is
// not below it.
void CMinTimeManager::computeMaxSpeed(std::uint32_t& speed, bool& useBrake)
{
    std::uint32_t result = kNoLimit;
    for (CManager2Encoder* window : m_windows) {
        // As an unsigned value a negative limit lies above kNoLimit and so limits nothing.
        const auto limit = static_cast<std::uint32_t>(window->getMaxSpeed());
        if (limit < m_minSpeed) {
            m_limitingWindow = window;
            result = m_minSpeed;
        } else if (limit < result) {
            result = limit;
            m_limitingWindow = window;
            useBrake = window->isUseBrake();
        }
    }
    m_speed.setValue(static_cast<std::int32_t>(result));
    speed = result;
}

void CMinTimeManager::resetTempStop()
{
    traceMinTime(TCSI::kCategoryDefault, "call resetTempStop()");
    if (m_positionController == nullptr) {
        return;
    }
    // One active stop is enough to hold the shaft, whatever the windows would allow. A stop that
    // is listed but no longer active does not count here.
    for (const std::unique_ptr<CTempStopControl>& stop : m_tempStops) {
        if (stop->isTempStopActive()) {
            m_positionController->setMaxSpeedFromWindowControl(0, true);
            return;
        }
    }
    traceMinTime(TCSI::kCategoryDefault, "no more Temp Stop");
    std::uint32_t speed = 0;
    // Braking is the preset, which holds when no window sets a limit of its own in
    // computeMaxSpeed.
    bool useBrake = true;
    computeMaxSpeed(speed, useBrake);
    m_positionController->setMaxSpeedFromWindowControl(static_cast<std::int32_t>(speed), useBrake);
}

void CMinTimeManager::holdForTempStop()
{
    if (m_positionController != nullptr) {
        m_positionController->setMaxSpeedFromWindowControl(0, true);
    }
}

// onNewTimeSet adds a stop only when this finds none, so a window has one stop at most.
CMinTimeManager::CTempStopControl* CMinTimeManager::findTempStop(const CManager2Encoder* window) const
{
    for (const std::unique_ptr<CTempStopControl>& stop : m_tempStops) {
        if (stop->getWindow() == window) {
            return stop.get();
        }
    }
    return nullptr;
}

void CMinTimeManager::onNewTimeSet(CManager2Encoder* window)
{
    traceMinTime(TCSI::kCategoryDefault, "onNewTimeSet() Windowname " + window->getWindowName());
    std::int64_t start = 0;
    OSSI::getTimeStamp(start);

    const bool belowMinSpeed = static_cast<std::uint32_t>(window->getMaxSpeed()) < m_minSpeed;
    // With m_minSpeed at 70, a window limit of 60 creates a stop, a further change to 50 keeps it,
    // and a change to 120 removes it. With an empty list and a limit of 70 or more there is
    // nothing to do.
    if (!m_tempStops.empty() || belowMinSpeed) {
        traceMinTime(TCSI::kCategoryOut, "Size TempStops: " + std::to_string(m_tempStops.size()));
        CTempStopControl* existing = findTempStop(window);
        if (belowMinSpeed && existing == nullptr) {
            traceMinTime(TCSI::kCategoryOut,
                         "A new Temp Stop: " + window->getWindowName() + " WaitTime: " + std::to_string(m_waitTime));
            m_tempStops.push_back(std::make_unique<CTempStopControl>(this, window, FwReactive::getThread()));
            m_limitingWindow = nullptr;
        } else if (!belowMinSpeed && existing != nullptr) {
            traceMinTime(TCSI::kCategoryOut, "Remove Temp stop: " + window->getWindowName());
            // Out of the list before it goes: leaving the window may call back here.
            auto found =
                std::find_if(m_tempStops.begin(), m_tempStops.end(),
                             [&](const std::unique_ptr<CTempStopControl>& stop) { return stop.get() == existing; });
            std::unique_ptr<CTempStopControl> removed = std::move(*found);
            m_tempStops.erase(found);
            removed.reset();
        }
    }
    // Comes after the list is settled, because the speed handed over depends on the stops in it.
    resetTempStop();
    // Matters during a wait; waitForStart does not consume the event. The window's time is divided
    // down to milliseconds: 2500000 becomes 2500.
    if (window->getMinWindowTime() != 0 && window->isInWindow()) {
        toNewWindow_CMinTimeManager_Event event(window->getMinWindowTime() / 1000);
        consumeTrigger(&event);
    }

    std::int64_t end = 0;
    OSSI::getTimeStamp(end);
    const auto used = static_cast<std::int32_t>(OSSI::getElapsedMicroseconds(start, end));
    // The observable shows the longest run so far, so shorter runs do not overwrite it. The time
    // measured includes the trigger above.
    if (used > m_longestCalculation) {
        m_longestCalculation = used;
        m_calculationTime.setValue(used);
    }
}

void CMinTimeManager::onWindowActivated(CManager2Encoder* window)
{
    // Each window is listed once, even if it is reported as activated again.
    if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end()) {
        m_windows.push_back(window);
    }
}

void CMinTimeManager::onWindowDeactivated(CManager2Encoder* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    // The pointer must not outlast the window's place in the list. The speed is then worked out
    // anew, since this window may have been the one that held it down.
    if (m_limitingWindow == window) {
        m_limitingWindow = nullptr;
    }
    resetTempStop();
}

void CMinTimeManager::computeWaitTime()
{
    std::uint32_t longest = 0;
    for (CManager2Encoder* window : m_windows) {
        if (window->isInWindow()) {
            longest = std::max(longest, window->getMinWindowTime());
        }
    }
    // Rounded up, so that the wait is not shorter than the minimum time: 1500 gives 2 ms, 2000
    // gives 2 ms. With the shaft in no listed window it is 0.
    m_waitTime = longest / 1000 + (longest % 1000 != 0 ? 1 : 0);
    traceMinTime(TCSI::kCategoryOut, "WaitTimeMs set to " + std::to_string(m_waitTime));
}

void CMinTimeManager::extendWaitTime(std::uint32_t ms)
{
    // The comparison keeps the unsigned subtraction from wrapping. For the first new time in a
    // wait of 200 ms with 150 ms elapsed, 50 ms remain: a new time of 80 gives 80, one of 30
    // leaves 50.
    const std::uint32_t remaining = m_elapsed > m_waitTime ? 0 : m_waitTime - m_elapsed;
    m_waitTime = std::max(remaining, ms);
    traceMinTime(TCSI::kCategoryOut, "WaitTimeMs set New to " + std::to_string(m_waitTime));
}

const char* CMinTimeManager::getStateName() const
{
    // The chart has two leaves, so one comparison tells them apart.
    return m_root->getActiveLeaf() == m_count.get() ? "Count" : "waitForStart";
}

// ---- The statechart ----

std::int32_t CMinTimeManager::onWaitForStart(std::int32_t eventId)
{
    if (eventId != toWantStart) {
        return kNotConsumed;
    }
    // Has to come before the transition, because enterCheckWait schedules its timer with
    // m_waitTime.
    computeWaitTime();
    FWK::changeState(m_root.get(), m_checkTimeOut.get());
    return kConsumed;
}

std::int32_t CMinTimeManager::onCheckTimeOut(std::int32_t eventId)
{
    if (eventId == toCancelStart) {
        FWK::changeState(m_root.get(), m_waitForStart.get());
        return kConsumed;
    }
    if (!isDriveTimeout(*this, eventId, kTimeOutTimerId)) {
        return kNotConsumed;
    }
    // See NOTE 1.
    FWK::changeState(m_root.get(), m_waitForStart.get());
    if (m_positionController != nullptr) {
        m_positionController->refuseStart();
    }
    return kConsumed;
}

std::int32_t CMinTimeManager::onCheckWait(std::int32_t eventId)
{
    if (eventId == toNewWindow) {
        // Set before checkWait is entered again, whose entry reads it for the timer.
        extendWaitTime(static_cast<toNewWindow_CMinTimeManager_Event*>(getCurrentEvent())->getMs());
        FWK::changeState(m_root.get(), m_checkWait.get());
        return kConsumed;
    }
    if (!isDriveTimeout(*this, eventId, kWaitTimerId)) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_waitForStart.get());
    if (m_positionController != nullptr) {
        m_positionController->acceptStart();
    }
    return kConsumed;
}

std::int32_t CMinTimeManager::onCount(std::int32_t eventId)
{
    if (!isDriveTimeout(*this, eventId, kCountTimerId)) {
        return kNotConsumed;
    }
    m_elapsed += kCountStepMs;
    // Entering Count again is what schedules the next tick.
    FWK::changeState(m_root.get(), m_count.get());
    return kConsumed;
}

void CMinTimeManager::enterCheckTimeOut()
{
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(m_timeoutMs), kTimeOutTimerId, this);
    // Reset here and not in enterCheckWait, so that a restart of checkWait alone does not lose the
    // time counted so far.
    m_elapsed = 0;
}

void CMinTimeManager::exitCheckTimeOut()
{
    // Withdrawn on acceptance, refusal and cancelling alike, so that an old expiry cannot refuse a
    // later start.
    FwReactive::getThread()->unscheduleTimeout(kTimeOutTimerId, this);
}

void CMinTimeManager::enterCheckWait()
{
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(m_waitTime), kWaitTimerId, this);
}

void CMinTimeManager::exitCheckWait()
{
    FwReactive::getThread()->unscheduleTimeout(kWaitTimerId, this);
}

void CMinTimeManager::enterCount()
{
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(kCountStepMs), kCountTimerId, this);
}

void CMinTimeManager::exitCount()
{
    FwReactive::getThread()->unscheduleTimeout(kCountTimerId, this);
}

} // namespace UMS

// NOTE 1: the answer goes to the position controller once this statechart rests in waitForStart,
// so that a controller that asks for the next start from within its answer finds it ready.
