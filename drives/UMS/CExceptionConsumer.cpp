/*
 * Reacts to exceptions during a move by telling the controller to start its exception handling
 * and, once the shaft is in the stop window, to stop. The statechart is inactive until activate;
 * then it waits in init for an exception and in waitPosition for the window. Events enter through
 * raise, which runs them one at a time and holds back those that arrive during a dispatch. Stops
 * asked for by the state handlers are only marked and reach the controller after the dispatch,
 * while the message and window handlers call it directly.
 */
#include "drives/UMS/CExceptionConsumer.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/EXMI/IException.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UMS {

using Consumer = CPositionController::CExceptionConsumer;

class CExceptionConsumer_ROOT : public FWK::CRootState {};

class CExceptionConsumer_inActive : public FWK::CLeaf<Consumer> {
public:
    CExceptionConsumer_inActive(Consumer* owner, CExceptionConsumer_ROOT* root)
        : CLeaf(owner, root, root, {&Consumer::onInActive, &Consumer::enterInActive})
    {
    }
};

// Handles toDeactivate for both of its substates, which leave that event unconsumed.
class CExceptionConsumer_active : public FWK::COrState<Consumer> {
public:
    CExceptionConsumer_active(Consumer* owner, CExceptionConsumer_ROOT* root)
        : COrState(owner, root, {&Consumer::onActive})
    {
    }
};

class CExceptionConsumer_init : public FWK::CLeaf<Consumer> {
public:
    CExceptionConsumer_init(Consumer* owner, CExceptionConsumer_active* parent, CExceptionConsumer_ROOT* root)
        : CLeaf(owner, parent, root, {&Consumer::onInit})
    {
    }
};

// The consumer is a receiver of the stop window exactly as long as this state is active: the entry
// action adds it, the exit action removes it.
class CExceptionConsumer_waitPosition : public FWK::CLeaf<Consumer> {
public:
    CExceptionConsumer_waitPosition(Consumer* owner, CExceptionConsumer_active* parent, CExceptionConsumer_ROOT* root)
        : CLeaf(owner, parent, root,
                {&Consumer::onWaitPosition, &Consumer::enterWaitPosition, &Consumer::exitWaitPosition})
    {
    }
};

CPositionController::CExceptionConsumer::CExceptionConsumer(CPositionController* controller,
                                                            std::uint32_t exceptionSpeed, FwThread* thread)
    : FwReactive(thread), EXMI::CExceptionHandler(thread), m_exceptionSpeed(exceptionSpeed), m_controller(controller),
      m_root(std::make_unique<CExceptionConsumer_ROOT>())
{
    // Parents come before their children, since each state takes its parent's pointer. With the
    // defaults below, the chart starts in inActive, and an activation leads into init.
    m_inActive = std::make_unique<CExceptionConsumer_inActive>(this, m_root.get());
    m_active = std::make_unique<CExceptionConsumer_active>(this, m_root.get());
    m_init = std::make_unique<CExceptionConsumer_init>(this, m_active.get(), m_root.get());
    m_waitPosition = std::make_unique<CExceptionConsumer_waitPosition>(this, m_active.get(), m_root.get());
    m_root->setDefault(m_inActive.get());
    m_active->setDefault(m_init.get());
    setRootState(m_root.get());

    CWindowEncoderManager* windows = CWindowEncoderManager::getInstance(thread);
    TCSI_ASSERT_AT(windows != nullptr, 1662);
    setManager(windows);
    // See NOTE 2.
    m_stopWindow = windows->findWindow(kStopWindow);
    TCSI_ASSERT(m_stopWindow != nullptr);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    // The measured speed is optional. If the point is missing or fails its check or open, the
    // pointer stays null and onWindow decides without a measurement.
    if (points != nullptr && points->isRegistered("diSpeed2")) {
        m_measuredSpeed = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"));
        if (m_measuredSpeed != nullptr && (!m_measuredSpeed->check() || !m_measuredSpeed->open())) {
            m_measuredSpeed = nullptr;
        }
    }
}

CPositionController::CExceptionConsumer::~CExceptionConsumer()
{
    if (isRegistered()) {
        setRegistered(false);
    }
    // Still set only if waitPosition was never left; without the removal the stop window would
    // keep a pointer to a destroyed receiver.
    if (m_exceptionActive) {
        m_stopWindow->removeReceiver(this);
    }
    // The states are members and die before the base class, which must not be left pointing at
    // their root.
    setRootState(nullptr);
}

// A failed start is reported through the token, if there is one, and leaves the consumer
// unregistered; the statechart is started in either case.
void CPositionController::CExceptionConsumer::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    if (!start()) {
        if (!token.isNull()) {
            token->reportFailure();
        }
    } else {
        setRegistered(true);
    }
    TCSI_ASSERT_AT(FwReactive::getThread() != FwDefaultThread::instance(false), 1802);
    FwReactive::startBehavior();
    m_handlerThread = FwReactive::getThread();
}

void CPositionController::CExceptionConsumer::activate()
{
    raise(toActivate);
}

// Leaves waitPosition as well, and with it the stop window. Called during a dispatch it is queued;
// in inActive it has no effect.
void CPositionController::CExceptionConsumer::deactivate()
{
    raise(toDeactivate);
}

const char* CPositionController::CExceptionConsumer::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    if (leaf == m_waitPosition.get()) {
        return "waitPosition";
    }
    return leaf == m_init.get() ? "init" : "inActive";
}

// Severities other than 1 and 2 are ignored. The controller is told in every state, also when the
// statechart does not consume the event, as in inActive.
void CPositionController::CExceptionConsumer::onException(EXMI::IException* exception)
{
    TCSI_ASSERT_AT(THM::CThreadMGR::getCallingWorkerThread() == FwReactive::getThread(), 1719);
    const std::int32_t severity = exception->getSeverity();
    if (severity != 1 && severity != 2) {
        return;
    }
    raise(toStartException);
    m_controller->startException();
}

void CPositionController::CExceptionConsumer::onKVD_CurrentOverload(EXMI::IException*)
{
    m_controller->stopException();
}

void CPositionController::CExceptionConsumer::onKVD_MainDriveBlocked(EXMI::CKVD_MainDriveBlocked*)
{
    m_controller->stopException();
}

void CPositionController::CExceptionConsumer::onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message)
{
    if (message->getConditionName() == kConditionSet) {
        m_conditionsFulfilled = message->isOk();
    }
}

// The call itself is the signal; its arguments are not looked at. The stop is asked for only at a
// speed of at most 50 above the exception speed: with 100 set, a reading of 150 stops and 151 does
// not. Without a speed input the preset equals the exception speed, so the test passes. A negative
// reading becomes a huge unsigned number and fails it.
void CPositionController::CExceptionConsumer::onWindow(const std::string&, bool, std::int32_t, std::uint32_t, void*)
{
    std::int32_t speed = static_cast<std::int32_t>(m_exceptionSpeed);
    if (m_measuredSpeed != nullptr) {
        m_measuredSpeed->read(speed);
    }
    if (static_cast<std::uint32_t>(speed) <= m_exceptionSpeed + 50) {
        m_controller->stopException();
    }
}

// ---- The statechart ----

void CPositionController::CExceptionConsumer::raise(std::int32_t eventId)
{
    // A handler is still running further up the stack; the outer raise takes the queued event in
    // its loop below.
    if (isBusy()) {
        m_deferred.push_back(eventId);
        return;
    }
    FwEvent event(eventId);
    consumeTrigger(&event);
    // See NOTE 1.
    while (m_stopPending || !m_deferred.empty()) {
        if (m_stopPending) {
            // Cleared before the call, because stopException may come back into raise through
            // deactivate, and the nested loop would otherwise ask for the same stop again.
            m_stopPending = false;
            m_controller->stopException();
            continue;
        }
        // Copied and removed first, since consuming it may add to the queue or empty it through a
        // nested raise.
        FwEvent next(m_deferred.front());
        m_deferred.erase(m_deferred.begin());
        consumeTrigger(&next);
    }
}

// Only sets a mark that raise picks up after the dispatch, so it is meant for code that runs
// inside one. Several requests in one dispatch become a single stop.
void CPositionController::CExceptionConsumer::stopController()
{
    m_stopPending = true;
}

std::int32_t CPositionController::CExceptionConsumer::onInActive(std::int32_t eventId)
{
    if (eventId != toActivate) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_active.get());
    return kConsumed;
}

std::int32_t CPositionController::CExceptionConsumer::onActive(std::int32_t eventId)
{
    if (eventId != toDeactivate) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_inActive.get());
    return kConsumed;
}

std::int32_t CPositionController::CExceptionConsumer::onInit(std::int32_t eventId)
{
    if (eventId != toStartException) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_waitPosition.get());
    return kConsumed;
}

// A further exception does not enter the state again, which would add the receiver a second time;
// it only checks the window once more. toResetException goes back to init, ready for the next
// exception.
std::int32_t CPositionController::CExceptionConsumer::onWaitPosition(std::int32_t eventId)
{
    if (eventId == toStartException) {
        if (m_stopWindow->isInWindow()) {
            stopController();
        }
        return kConsumed;
    }
    if (eventId == toResetException) {
        FWK::changeState(m_root.get(), m_init.get());
        return kConsumed;
    }
    return kNotConsumed;
}

// Runs on deactivation and also when the statechart starts, as inActive is the root's default.
void CPositionController::CExceptionConsumer::enterInActive()
{
    CMsgCCVCheckAndAssertConditionSetSender::send(std::string(kConditionSet), false);
}

void CPositionController::CExceptionConsumer::enterWaitPosition()
{
    m_exceptionActive = true;
    m_stopWindow->addReceiver(this, false);
    // Asked in addition to registering, so that a shaft already standing in the window does not
    // wait for a report. This path does not look at the speed.
    if (m_stopWindow->isInWindow()) {
        stopController();
    }
}

void CPositionController::CExceptionConsumer::exitWaitPosition()
{
    m_exceptionActive = false;
    m_stopWindow->removeReceiver(this);
}

} // namespace UMS

// NOTE 1: the controller's stop may end the move, and its return to waitForCommand deactivates
// this consumer. Asked from within this statechart's own dispatch (the shaft stands in the stop
// window when the exception comes), that deactivation would find the statechart busy and be lost,
// leaving the exception speed in force for every later move. The stop is therefore asked for
// once the dispatch has ended, and the deactivation it brings is taken right after.
// NOTE 2: the window table is checked at initialisation to hold the stop window; its absence is
// a broken configuration.
