/*
 * Watches a speed input of the main drive and reports the drive as blocked when it stands still
 * too long. startMeasure opens the input and takes the statechart from start to measure, where a
 * timeout triggers the check. A standstill leads into blocking, whose child blockMeasure goes on
 * checking beside blocking's own timeout; movement leads back to measure, while that timeout
 * raises the exception and returns to start. The timed states set their timeout on entry and
 * cancel it on exit. The condition item is withdrawn with the exception and restored when the user
 * cancels it.
 */
#include "drives/UMS/CBlockingController.h"

#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

// The statechart's local events, each injected synchronously.
using toBlocking_CBlockingController_Event =
    UMS::CDriveEvent<UMS::CPositionController::CBlockingController::toBlocking>;
using toNoBlocking_CBlockingController_Event =
    UMS::CDriveEvent<UMS::CPositionController::CBlockingController::toNoBlocking>;
using toStartMeasure_CBlockingController_Event =
    UMS::CDriveEvent<UMS::CPositionController::CBlockingController::toStartMeasure>;
using toStopMeasure_CBlockingController_Event =
    UMS::CDriveEvent<UMS::CPositionController::CBlockingController::toStopMeasure>;
using toThrowException_CBlockingController_Event =
    UMS::CDriveEvent<UMS::CPositionController::CBlockingController::toThrowException>;

namespace UMS {

namespace {

// blocking and blockMeasure are active at the same time, so their timeouts need different ids for
// each handler to recognise its own.
constexpr std::int32_t kMeasureTimeoutId = 1;
constexpr std::int32_t kBlockingTimeoutId = 2;
constexpr std::int32_t kBlockMeasureTimeoutId = 3;

} // namespace

using Blocking = CPositionController::CBlockingController;

class CBlockingController_ROOT : public FWK::CRootState {};

class CBlockingController_start : public FWK::CLeaf<Blocking> {
public:
    CBlockingController_start(Blocking* owner, CBlockingController_ROOT* root)
        : CLeaf(owner, root, root, {&Blocking::onStart})
    {
    }
};

class CBlockingController_measure : public FWK::CLeaf<Blocking> {
public:
    CBlockingController_measure(Blocking* owner, CBlockingController_ROOT* root)
        : CLeaf(owner, root, root, {&Blocking::onMeasure, &Blocking::enterMeasure, &Blocking::exitMeasure})
    {
    }
};

// Encloses blockMeasure, so the blocking timeout and the stop event are handled here, whatever the
// child is doing.
class CBlockingController_blocking : public FWK::COrState<Blocking> {
public:
    CBlockingController_blocking(Blocking* owner, CBlockingController_ROOT* root)
        : COrState(owner, root, {&Blocking::onBlocking, &Blocking::enterBlocking, &Blocking::exitBlocking})
    {
    }
};

class CBlockingController_blockMeasure : public FWK::CLeaf<Blocking> {
public:
    CBlockingController_blockMeasure(Blocking* owner, CBlockingController_blocking* parent,
                                     CBlockingController_ROOT* root)
        : CLeaf(owner, parent, root,
                {&Blocking::onBlockMeasure, &Blocking::enterBlockMeasure, &Blocking::exitBlockMeasure})
    {
    }
};

// Each state takes pointers to the root and parent made before it, so the members have to be
// declared in this order. The statechart and the message receiver are given the same thread.
CPositionController::CBlockingController::CBlockingController(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CBlockingController_ROOT>()),
      m_start(std::make_unique<CBlockingController_start>(this, m_root.get())),
      m_measure(std::make_unique<CBlockingController_measure>(this, m_root.get())),
      m_blocking(std::make_unique<CBlockingController_blocking>(this, m_root.get())),
      m_blockMeasure(std::make_unique<CBlockingController_blockMeasure>(this, m_blocking.get(), m_root.get()))
{
    m_root->setDefault(m_start.get());
    m_blocking->setDefault(m_blockMeasure.get());
    setRootState(m_root.get());
    MSGI::IMsgReceiverThread::setThread(thread);
}

CPositionController::CBlockingController::~CBlockingController()
{
    if (FwReactive::getThread() != nullptr) {
        // A timeout still pending would otherwise reach an object that is already gone.
        for (std::int32_t id : {kMeasureTimeoutId, kBlockingTimeoutId, kBlockMeasureTimeoutId}) {
            cancel(id);
        }
    }
    // The states are members and are destroyed before the FwReactive base, which must not keep a
    // pointer to the root.
    setRootState(nullptr);
}

void CPositionController::CBlockingController::startMeasure()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    m_speed = IOPI::IDigitalInput::fromIOPoint(points != nullptr ? points->getIOPoint("diSpeed2") : nullptr);
    // Without a usable input no event is injected, so a controller in start stays there and
    // reports nothing.
    if (m_speed == nullptr || !m_speed->check() || !m_speed->open()) {
        return;
    }
    inject<toStartMeasure_CBlockingController_Event>();
}

void CPositionController::CBlockingController::stopMeasure()
{
    inject<toStopMeasure_CBlockingController_Event>();
}

void CPositionController::CBlockingController::throwBlockingException()
{
    // See NOTE 1.
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_MainDriveBlocked("No Position Change"));
    }
    // Withdraws the condition item; onMsgCCVConditionItemUserCancelled gives it back.
    announce(false);
    g_blockingControlTrace.line(TCSI::kTraceError, "Main Motor Blocked: No Position Change");
}

// The chart has to run on a thread other than the framework's default one; this is asserted before
// the behavior starts.
bool CPositionController::CBlockingController::startBehavior()
{
    TCSI_ASSERT_AT(FwReactive::getThread() != FwDefaultThread::instance(false), 2043);
    return FwReactive::startBehavior();
}

const char* CPositionController::CBlockingController::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    if (leaf == m_measure.get()) {
        return "measure";
    }
    if (leaf == m_blockMeasure.get()) {
        return "blockMeasure";
    }
    // Also the answer when no leaf is active yet. blocking has no name of its own here, since its
    // active leaf is blockMeasure.
    return "start";
}

// State changes of condition items have no effect on the controller; only the user's cancelling
// does.
void CPositionController::CBlockingController::onMsgCCVConditionItemStateChanged(
    CCVI::CMsgCCVConditionItemStateChanged*)
{
}

void CPositionController::CBlockingController::onMsgCCVConditionItemUserCancelled(
    CCVI::CMsgCCVConditionItemUserCancelled* message)
{
    if (message->getItem() == CCVI::eMainDriveUnblocked) {
        announce(true);
    }
}

void CPositionController::CBlockingController::announce(bool unblocked)
{
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(CCVI::eMainDriveUnblocked,
                                                                                         unblocked, false);
}

void CPositionController::CBlockingController::serialize(SERI::ISerContext& context)
{
    // WaitTimeMs is the delay before a check in both measure and blockMeasure, WaitBlockingMs the
    // time allowed in blocking. With the defaults a drive that never moves is reported 1000 + 5000
    // = 6000 ms after the start at the earliest.
    SERI::addOptional(context, "WaitTimeMs", m_waitTimeMs, 1000);
    SERI::addOptional(context, "WaitBlockingMs", m_waitBlockingMs, 5000u);
}

// ---- The statechart ----

bool CPositionController::CBlockingController::isStandingStill()
{
    // No input counts as standstill, the same as a level of 0.
    if (m_speed == nullptr) {
        return true;
    }
    std::int32_t value = 0;
    m_speed->read(value);
    return value == 0;
}

template <class LocalEvent>
void CPositionController::CBlockingController::inject()
{
    // The event lives on the stack, so nothing may keep its address after consumeTrigger returns.
    LocalEvent event;
    consumeTrigger(&event);
}

void CPositionController::CBlockingController::schedule(std::int32_t timeoutId, std::uint32_t ms)
{
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(ms), timeoutId, this);
}

void CPositionController::CBlockingController::cancel(std::int32_t timeoutId)
{
    FwReactive::getThread()->unscheduleTimeout(timeoutId, this);
}

std::int32_t CPositionController::CBlockingController::onStart(std::int32_t eventId)
{
    // Only the start event is taken; a timeout or a stop changes nothing in this state.
    if (eventId != toStartMeasure) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_measure.get());
    return kConsumed;
}

std::int32_t CPositionController::CBlockingController::onMeasure(std::int32_t eventId)
{
    // Stopping works at any moment of the wait; leaving the state cancels the running timeout.
    if (eventId == toStopMeasure) {
        FWK::changeState(m_root.get(), m_start.get());
        return kConsumed;
    }
    if (!isDriveTimeout(*this, eventId, kMeasureTimeoutId)) {
        return kNotConsumed;
    }
    // Movement: measure is left and entered again, so the check restarts.
    FWK::changeState(m_root.get(), isStandingStill() ? static_cast<FwState*>(m_blocking.get()) : m_measure.get());
    return kConsumed;
}

std::int32_t CPositionController::CBlockingController::onBlocking(std::int32_t eventId)
{
    if (eventId == toStopMeasure) {
        FWK::changeState(m_root.get(), m_start.get());
        return kConsumed;
    }
    if (!isDriveTimeout(*this, eventId, kBlockingTimeoutId)) {
        return kNotConsumed;
    }
    // Reports first, then returns to start, so one blocking gives one exception and checking
    // resumes only with the next startMeasure.
    throwBlockingException();
    FWK::changeState(m_root.get(), m_start.get());
    return kConsumed;
}

std::int32_t CPositionController::CBlockingController::onBlockMeasure(std::int32_t eventId)
{
    // Events not consumed here, such as toStopMeasure, are left to the enclosing blocking state.
    if (!isDriveTimeout(*this, eventId, kBlockMeasureTimeoutId)) {
        return kNotConsumed;
    }
    // One check that sees movement is enough to drop the suspicion: going to measure leaves
    // blocking, which cancels its timeout, and a later standstill gets the full blocking time
    // again.
    FWK::changeState(m_root.get(), isStandingStill() ? static_cast<FwState*>(m_blockMeasure.get()) : m_measure.get());
    return kConsumed;
}

void CPositionController::CBlockingController::enterMeasure()
{
    schedule(kMeasureTimeoutId, static_cast<std::uint32_t>(m_waitTimeMs));
}

void CPositionController::CBlockingController::exitMeasure()
{
    // Needed when toStopMeasure ends the wait early: a leftover timeout could fire after a new
    // start and cut that wait short.
    cancel(kMeasureTimeoutId);
}

void CPositionController::CBlockingController::enterBlocking()
{
    // With the defaults, 5000 ms leaves room for about five checks of 1000 ms in blockMeasure.
    schedule(kBlockingTimeoutId, m_waitBlockingMs);
}

void CPositionController::CBlockingController::exitBlocking()
{
    cancel(kBlockingTimeoutId);
}

void CPositionController::CBlockingController::enterBlockMeasure()
{
    schedule(kBlockMeasureTimeoutId, static_cast<std::uint32_t>(m_waitTimeMs));
}

void CPositionController::CBlockingController::exitBlockMeasure()
{
    cancel(kBlockMeasureTimeoutId);
}

} // namespace UMS

// NOTE 1: as every reporter of the machine, the controller hands the exception to the exception
// manager when there is one; without one (a part of the drive run on its own) the trace and the
// condition item still say that the drive is blocked.
