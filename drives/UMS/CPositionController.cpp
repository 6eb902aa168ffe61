/*
 * Carries out one move command at a time for the main shaft, from the order through the start
 * checks to the stop in the target window. An order is put into m_next and raised as a trigger;
 * the statechart copies it to m_current, asks the before-start control and then the minimum-time
 * manager, and sets the speed once both have agreed. While the shaft moves, window callbacks count
 * m_current.Rotations down until the window may be taken as reached. Limits can change at any time
 * and go through reapplySpeed, which works from the ordered speed kept in m_speedInForce. Each way
 * a command ends unregisters its window and sends its result.
 */
#include "drives/UMS/CPositionController.h"

#include "drives/UMS/CBlockingController.h"
#include "drives/UMS/CDisableStartManager.h"
#include "drives/UMS/CDrive.h"
#include "drives/UMS/CExceptionConsumer.h"
#include "drives/UMS/CImmediatelyBeforeStartControl.h"
#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CMinTimeManager.h"
#include "drives/UMS/CSpeedDistanceManager.h"
#include "drives/UMS/CUSSControl.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>

namespace UMS {

namespace {

constexpr const char* kStopWindowName = "STOP";
constexpr const char* kSpeedLimitName = "Speed";
constexpr const char* kAccelerationLimitName = "Acceleration";
constexpr std::uint16_t kSpeedLimitParameter = 49; // KVD_SPEED_LIMIT

// Compares unsigned, so a limit too large for a signed value leaves a as it is: with a at 500, b
// at 3000000000 gives 500 and b at 200 gives 200. A negative a counts as larger than any b that
// fits a signed value, and b is returned.
std::int32_t lowest(std::int32_t a, std::uint32_t b)
{
    return static_cast<std::uint32_t>(a) < b ? a : static_cast<std::int32_t>(b);
}

} // namespace

using Controller = CPositionController;

class CPositionController_ROOT : public FWK::CRootState {};

// Rest state. Its exit activates the exception consumer and its entry deactivates it, so the
// consumer is active just while a command is being handled.
class CPositionController_waitForCommand : public FWK::CLeaf<Controller> {
public:
    CPositionController_waitForCommand(Controller* owner, CPositionController_ROOT* root)
        : CLeaf(owner, root, root,
                {&Controller::onWaitForCommand, &Controller::enterWaitForCommand, &Controller::exitWaitForCommand})
    {
    }
};

// The first of two start checks, left on toConfirmStart or toDenyStart. The shaft has not been
// given a speed yet.
class CPositionController_waitForImmediatelyBeforeStart : public FWK::CLeaf<Controller> {
public:
    CPositionController_waitForImmediatelyBeforeStart(Controller* owner, CPositionController_ROOT* root)
        : CLeaf(owner, root, root, {&Controller::onWaitForImmediatelyBeforeStart})
    {
    }
};

// The second start check: the minimum-time manager answers with toStartAccept or toStartRefuse.
class CPositionController_waitForMinTimeMgr : public FWK::CLeaf<Controller> {
public:
    CPositionController_waitForMinTimeMgr(Controller* owner, CPositionController_ROOT* root)
        : CLeaf(owner, root, root, {&Controller::onWaitForMinTimeMgr})
    {
    }
};

// Encloses the two states in which the shaft turns and sees the events that neither of them
// consumes.
class CPositionController_moving : public FWK::COrState<Controller> {
public:
    CPositionController_moving(Controller* owner, CPositionController_ROOT* root)
        : COrState(owner, root, {&Controller::onMoving})
    {
    }
};

// Normal movement. Its entry and exit frame the blocking controller's measurement and the drive
// state messages.
class CPositionController_waitForWindowReached : public FWK::CLeaf<Controller> {
public:
    CPositionController_waitForWindowReached(Controller* owner, CPositionController_moving* parent,
                                             CPositionController_ROOT* root)
        : CLeaf(owner, parent, root,
                {&Controller::onWaitForWindowReached, &Controller::enterWaitForWindowReached,
                 &Controller::exitWaitForWindowReached})
    {
    }
};

// Movement at the exception speed. Reaching the window does not end it; toExceptionStop does.
class CPositionController_exception : public FWK::CLeaf<Controller> {
public:
    CPositionController_exception(Controller* owner, CPositionController_moving* parent, CPositionController_ROOT* root)
        : CLeaf(owner, parent, root, {&Controller::onException})
    {
    }
};

CPositionController::CPositionController(FwThread* thread)
    : FwReactive(thread), m_speedMax("Speed Max (rpm)", g_positionControlTrace, 0),
      m_root(std::make_unique<CPositionController_ROOT>())
{
    TCSI_ASSERT(thread != nullptr);
    m_blockingController = std::make_unique<CBlockingController>(thread);
    m_disableStartManager = std::make_unique<CDisableStartManager>();
    m_immediatelyBeforeStartControl = std::make_unique<CImmediatelyBeforeStartControl>(this);
    m_speedDistanceManager = std::make_unique<CSpeedDistanceManager>();
    m_parameters = std::make_unique<PARI::CPublicParamSetPacker>("UMS");

    // Each state takes its parent's pointer, so m_moving must exist before its two substates. The
    // defaults make waitForCommand the first state and waitForWindowReached the way into moving.
    m_waitForCommand = std::make_unique<CPositionController_waitForCommand>(this, m_root.get());
    m_waitForImmediatelyBeforeStart =
        std::make_unique<CPositionController_waitForImmediatelyBeforeStart>(this, m_root.get());
    m_waitForMinTimeMgr = std::make_unique<CPositionController_waitForMinTimeMgr>(this, m_root.get());
    m_moving = std::make_unique<CPositionController_moving>(this, m_root.get());
    m_waitForWindowReached =
        std::make_unique<CPositionController_waitForWindowReached>(this, m_moving.get(), m_root.get());
    m_exception = std::make_unique<CPositionController_exception>(this, m_moving.get(), m_root.get());
    m_root->setDefault(m_waitForCommand.get());
    m_moving->setDefault(m_waitForWindowReached.get());
    setRootState(m_root.get());
    // Messages are received on the thread that also runs the statechart, so handlers and
    // transitions do not run side by side.
    MSGI::IMsgReceiverThread::setThread(thread);
}

CPositionController::~CPositionController()
{
    // The timer and the window both call back into this object, so both are cut off before
    // anything is taken apart.
    stopTimer();
    unregisterWindow();
    // Its window callback and handler go before the window table and the controller.
    m_exceptionConsumer.reset();
    setRootState(nullptr);
}

void CPositionController::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ExceptionSpeed", m_exceptionSpeed);
    // Kept as configured: the command timer takes five times it (see getCommandTimeoutMs).
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "MinTimeAcc", m_minTimeAcc);
    SERI::CComplexAttribute blocking("BlockingController", m_blockingController.get());
    context.addComplex(blocking);
    SERI::CComplexAttribute table("SpeedDistanceManager", m_speedDistanceManager.get());
    context.addComplex(table);
}

bool CPositionController::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool loaded = persistence != nullptr && persistence->loadObject(*this);
    if (!loaded) {
        g_positionControlTrace.line(TCSI::kTraceError, "UMS_CPositionController could not be loaded");
    }
    // Read whatever the configuration gives; the set falls back to its factory values.
    const bool set = m_parameters->load();
    // Both loads are tried even if the first one fails, and one failure makes the result false.
    return loaded && set;
}

void CPositionController::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    // Until this has run, the exception consumer and m_ussControl are absent, which is why their
    // users check for null. requestSafety then answers false, and a command that would move the
    // shaft is refused.
    m_exceptionConsumer = std::make_unique<CExceptionConsumer>(this, m_exceptionSpeed, FwReactive::getThread());
    m_exceptionConsumer->initialize(token);
    m_ussControl = std::make_unique<CUSSControl>();
    m_blockingController->startBehavior();
    // Registered before the current limits are read at the end, so that a change in between is not
    // missed.
    registerForLimit(kSpeedLimitName, true);
    registerForLimit(kAccelerationLimitName, true);

    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    IOPI::IDigitalInput* speed = points != nullptr && points->isRegistered("diSpeed2")
                                     ? IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"))
                                     : nullptr;
    // The point is kept only once it has passed its check and is open. Without it
    // testPositionSpeed works with kNoLimit as the measured speed, and a window entry is then not
    // taken as slow enough unless the table allows that speed.
    if (speed != nullptr && speed->check() && speed->open()) {
        m_measuredSpeed = speed;
    } else {
        g_positionControlTrace.line(TCSI::kTraceError, "diSpeed2 missing or unusable");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    m_speedLimit = CCVI::CMsgCCVLimit::getLimitAsLong(kSpeedLimitName, true);
    m_accelerationLimit = CCVI::CMsgCCVLimit::getLimitAsLong(kAccelerationLimitName, true);
}

bool CPositionController::startBehavior()
{
    TCSI_ASSERT_AT(FwReactive::getThread() != FwDefaultThread::instance(false), 913);
    return FwReactive::startBehavior();
}

// ---- Calls of the other parts ----

void CPositionController::setMaxSpeedFromWindowControl(std::int32_t speed, bool useBrake)
{
    traceInfo("set Max Speed from WindowControl to " + std::to_string(speed), TCSI::kCategoryOut);
    // Both members are set before reapplySpeed, which reads them. A speed of 0 halts the shaft but
    // leaves m_speedInForce alone, so a later call with a higher speed sets it going again at what
    // the order and the limits allow.
    m_windowControlMaxSpeed = lowest(speed, static_cast<std::uint32_t>(readSpeedLimitParameter()));
    m_brakeOnSlowDown = useBrake;
    reapplySpeed();
}

void CPositionController::acceptStart()
{
    raise(toStartAccept);
}

void CPositionController::refuseStart()
{
    raise(toStartRefuse);
}

void CPositionController::confirmStart()
{
    raise(toConfirmStart);
}

void CPositionController::denyStart()
{
    raise(toDenyStart);
}

void CPositionController::startException()
{
    raise(toExceptionStart);
}

void CPositionController::stopException()
{
    raise(toExceptionStop);
}

void CPositionController::stop()
{
    // Aborts a move in progress; in the states before movement this trigger is not consumed. The
    // safety is released in either case.
    raise(toExceptionStop);
    if (m_ussControl != nullptr) {
        m_ussControl->releaseSafety();
    }
}

void CPositionController::onMsgUMSMoveToWindow(UMSI::CMsgUMSMoveToWindow* message)
{
    const std::string& name = message->getWindowName();
    if (!name.empty() && name != kStopWindowName &&
        (getManager() == nullptr || getManager()->findWindow(name) == nullptr)) {
        // See NOTE 3.
        CMsgUMSResultSender::send(static_cast<std::int32_t>(message->getSerialNumber()), UMSI::eUMSResult_Failed,
                                  message->getRotations(), static_cast<std::int32_t>(UMSI::eUMSError_Startdisabled));
        return;
    }
    // The trigger carries nothing but its id, so the order has to be complete in m_next before it
    // is raised.
    m_next.WindowName = name;
    m_next.Direction = message->getDirection();
    m_next.Rotations = static_cast<std::int32_t>(message->getRotations());
    m_next.Speed = static_cast<std::int32_t>(message->getSpeed());
    m_next.SoftStop = message->getSoftStop();
    m_next.Id = static_cast<std::int32_t>(message->getSerialNumber());
    m_next.Ramp = 0;
    raise(toUMSreceivedNewCommand);
}

void CPositionController::onMsgCCVLimit(CCVI::CMsgCCVLimit* message)
{
    // Minimum limits play no part in the speed or the ramp.
    if (!message->isMax()) {
        return;
    }
    if (message->getLimitName() == kSpeedLimitName) {
        m_speedLimit = message->getValueAsLong();
        reapplySpeed();
    } else if (message->getLimitName() == kAccelerationLimitName) {
        // Not applied at once: it takes effect the next time limitAcceleration is asked.
        m_accelerationLimit = message->getValueAsLong();
    }
}

void CPositionController::onWindow(const std::string& name, bool inWindow, std::int32_t, std::uint32_t, void*)
{
    // A window walk goes on over a copy of its receivers: a callback that unregistered this
    // controller from within it, or another window, is not the target.
    if (m_registeredWindow == nullptr || name != m_registeredWindow->getWindowName()) {
        return;
    }
    // The count of window exits still to come before the last approach. With 2, the first exit
    // leaves 1, the second leaves 0 and starts the last approach, and the next entry may stop the
    // shaft. A value of -1 means that the next entry stops it without a speed test.
    std::int32_t& rotations = m_current.Rotations;
    if (inWindow) {
        traceInfo("InWindow rotationsleft: " + std::to_string(rotations));
        if (rotations == 0) {
            if (testPositionSpeed()) {
                raise(toUMSwindowReached);
            } else {
                // Too fast to stop within the window, so the shaft goes on to the next entry. The
                // speed is set while the count is still 0, because getLastApproachLimit gives no
                // limit for -1.
                applySpeed();
                rotations = -1;
            }
        } else if (rotations < 0) {
            traceInfo("stop because rotations-1");
            raise(toUMSwindowReached);
        }
        return;
    }
    traceInfo("OutWindow rotationsleft: " + std::to_string(rotations));
    if (rotations > 0) {
        --rotations;
        // With the count now 0, applySpeed takes in the limit for the last approach. This happens
        // on leaving the window, so the shaft has the way to the next entry for slowing down.
        if (rotations == 0) {
            m_blockingController->lastApproachBegins();
            applySpeed();
        }
    }
}

void CPositionController::onTimeout(MSGI::CMsgTimer*)
{
    // See NOTE 1.
    traceInfo("command time-out");
}

// ---- The commands ----

bool CPositionController::startCommand()
{
    // Rewrites m_current in place from the order's form to the one onWindow counts with, so it
    // must run once per command. The result tells whether the shaft has to move for it.
    CMoveCommand& command = m_current;
    bool move = true;
    bool named = false;
    if (command.WindowName == kStopWindowName) {
        move = false;
        // Any direction but 0 keeps a stop order out of the branch below that would look for the
        // shorter way to a window.
        if (command.Direction == 0) {
            command.Direction = 1;
        }
        m_registeredWindow = nullptr;
    } else if (!command.WindowName.empty()) {
        // The window of the previous command must have been given up first, or this controller
        // would stay registered there with nothing left to remove it by.
        TCSI_ASSERT_AT(m_registeredWindow == nullptr, 698);
        m_registeredWindow = registerWindow(command.WindowName, true, false, nullptr);
        command.Ramp = 0;
        named = m_registeredWindow != nullptr;
    } else {
        // An order without a window is a plain speed order: its rotations field carries the ramp,
        // and the count is set to a value that does not act as a last approach.
        command.Ramp = command.Rotations;
        command.Rotations = kNoLimit;
        command.SoftStop = false;
        if (command.Direction == 0) {
            command.Direction = 1;
        }
    }
    if (command.Direction == 0) {
        // With no direction given, a shaft that already stands in the window has nothing to do.
        // Otherwise the shorter way is taken and the count stays as ordered.
        if (m_registeredWindow == nullptr || m_registeredWindow->isInWindow()) {
            move = false;
        } else {
            command.Direction = chooseDirection();
        }
    } else if (named) {
        // Zero turns in a given direction means the next entry, so no move is needed if the shaft
        // is in the window, and -1 makes any entry count. Otherwise the entry that stops the shaft
        // is not counted: an order of 3 becomes 2, one of 1 becomes 0.
        if (command.Rotations == 0) {
            move = !m_registeredWindow->isInWindow();
            command.Rotations = -1;
        } else {
            --command.Rotations;
        }
    }
    stopTimer();
    if (m_timeoutMs != 0) {
        startTimeout(getCommandTimeoutMs());
    }
    return move;
}

// Compares the way forward to Start with the way back to Stop, the edge met first in each
// direction. With a period of 1000, a position of 900 and a window from 100 to 200, forward is 200
// and back is 700, so the answer is 1. Equal ways go forward. Without a position the answer is 0,
// which applySpeed treats as forward.
std::int32_t CPositionController::chooseDirection()
{
    std::int32_t position = 0;
    CWindowEncoderManager* windows = getManager();
    if (windows == nullptr || !windows->getPosition(position)) {
        return 0;
    }
    const auto period = static_cast<std::int64_t>(windows->getEncoderSize());
    const std::int64_t start = m_registeredWindow->getStart();
    const std::int64_t stop = m_registeredWindow->getStop();
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again: 100 - 900 gives -800 and then 200. The 64-bit type keeps the
    // differences from overflowing.
    const std::int64_t forth = ((start - position) % period + period) % period;
    const std::int64_t back = ((position - stop) % period + period) % period;
    const std::int32_t direction = back < forth ? -1 : 1;
    traceInfo("ActualPosition: " + std::to_string(position) + " Start: " + std::to_string(start) +
              " Stop: " + std::to_string(stop));
    traceInfo("DistanceForth: " + std::to_string(forth) + " DistanceBack: " + std::to_string(back) +
              " Direction: " + std::to_string(direction));
    return direction;
}

std::int32_t CPositionController::getLastApproachLimit() const
{
    // Applies at a count of exactly 0, when the next entry is meant to stop the shaft. The limit
    // is the speed from which the table allows a stop within the window's length.
    if (m_registeredWindow == nullptr || m_current.Rotations != 0) {
        return kNoLimit;
    }
    return lowest(kNoLimit, m_speedDistanceManager->getMaxSpeed(m_registeredWindow->getLength()));
}

std::int32_t CPositionController::limitAcceleration(std::int32_t ramp, std::int32_t speed)
{
    const std::uint32_t actual = m_drive != nullptr ? m_drive->getActualSpeed() : 0;
    // Acts only when the shaft is to get faster and the acceleration limit is below the full
    // value. With a limit of 300, ramps of 0, 1 and 500 become 300, while 200 stays. Ramps for
    // slowing down pass unchanged, so braking is not weakened.
    if (actual < static_cast<std::uint32_t>(speed) && m_accelerationLimit < m_fullAcceleration &&
        (ramp <= 1 || ramp > m_accelerationLimit)) {
        return m_accelerationLimit;
    }
    return ramp;
}

void CPositionController::applySpeed()
{
    CMoveCommand& command = m_current;
    std::int32_t speed = command.Speed;
    // The speed as ordered is kept, not the capped one, so that reapplySpeed can go up again when
    // a limit is lifted. With an order of 300 and a window limit of 120 the shaft runs at 120; if
    // that limit rises to 200, it can go to 200.
    m_speedInForce = command.Speed;
    m_direction = command.Direction == -1 ? -1 : 1;
    speed = std::min({speed, m_windowControlMaxSpeed, m_speedLimit});
    speed = std::min(speed, getLastApproachLimit());
    if (m_exceptionConsumer != nullptr && m_exceptionConsumer->isExceptionActive()) {
        speed = lowest(speed, m_exceptionSpeed);
    }
    if (getManager() != nullptr) {
        getManager()->setCommandedSpeed(speed);
    }
    const std::int32_t ramp = limitAcceleration(command.Ramp, speed);
    if (m_drive != nullptr) {
        // The sign carries the direction for the drive, while the encoder manager gets the speed
        // without it.
        m_drive->onSetSpeed(speed * m_direction, static_cast<std::uint32_t>(ramp));
    }
}

void CPositionController::reapplySpeed()
{
    // Zero means that no move is in force: at rest, or in a start that has not been accepted yet.
    // A change of a limit must not set the shaft going then.
    if (m_speedInForce == 0) {
        return;
    }
    std::int32_t speed = std::min(m_speedInForce, getLastApproachLimit());
    if (m_exceptionConsumer != nullptr && m_exceptionConsumer->isExceptionActive()) {
        speed = lowest(speed, m_exceptionSpeed);
    }
    speed = std::min({speed, m_windowControlMaxSpeed, m_speedLimit});
    std::int32_t ramp = 0;
    const std::uint32_t actual = m_drive != nullptr ? m_drive->getActualSpeed() : 0;
    if (actual < static_cast<std::uint32_t>(speed)) {
        // Speeding up uses the configured ramp m_minTimeAcc, subject to the acceleration limit.
        // For an equal or lower speed the ramp is 0 with braking and 1 without, as the window
        // control last asked.
        ramp = limitAcceleration(static_cast<std::int32_t>(m_minTimeAcc), speed);
    } else {
        ramp = m_brakeOnSlowDown ? 0 : 1;
    }
    if (m_drive != nullptr) {
        m_drive->onSetSpeed(speed * m_direction, static_cast<std::uint32_t>(ramp));
    }
    if (getManager() != nullptr) {
        getManager()->setCommandedSpeed(speed);
    }
}

// Tells whether the shaft, at its measured speed, can still stop in what is left of the window in
// its direction of travel. Both callers have made sure that m_registeredWindow is set.
bool CPositionController::testPositionSpeed()
{
    CWindowEncoderManager* windows = getManager();
    const auto period = static_cast<std::int64_t>(windows->getEncoderSize());
    std::int64_t start = m_registeredWindow->getStart();
    std::int64_t stop = m_registeredWindow->getStop();
    std::int32_t measured = kNoLimit;
    if (m_measuredSpeed != nullptr) {
        m_measuredSpeed->read(measured);
    }
    std::int32_t read = 0;
    windows->getPosition(read);
    std::int64_t position = read;
    const std::int32_t direction = windows->getDirection();
    // Unrolls a window that wraps over 0, so Start lies below Stop. With a period of 1000, a
    // window from 900 to 100 becomes 900 to 1100.
    if (start > stop) {
        stop += period;
    }
    std::int64_t distance = 0;
    // The window covers the whole turn, so there is no edge to stop before and a full turn is
    // available.
    if (stop - start == period - 1) {
        distance = period;
    } else if (direction == -1) {
        // Backwards the distance is that to Start. In the window from 900 to 1100, a position of
        // 50 is read as 1050 and leaves 150.
        if (start > position) {
            position += period;
        }
        distance = position - start;
    } else {
        // See NOTE 4.
        if (position < start) {
            position += period;
        }
        // The position is past Stop, so the distance is taken to Stop one turn on. For a window
        // from 100 to 200, a period of 1000 and a position of 205, that is 995.
        if (stop < position) {
            start += period;
            stop += period;
        }
        distance = stop - position;
    }
    if (distance > period) {
        g_positionControlTrace.line(TCSI::kTraceError, "distance calculation wrong!!!");
    }
    const bool result = static_cast<std::uint32_t>(measured) <=
                        m_speedDistanceManager->getMaxSpeed(static_cast<std::uint32_t>(distance));
    traceInfo("testPositionSpeed: start=" + std::to_string(start) + " stop=" + std::to_string(stop) +
              " Position =" + std::to_string(position) + " dir =" + std::to_string(direction));
    traceInfo("testPositionSpeed: distance=" + std::to_string(distance) + " Speed=" + std::to_string(measured) +
              " ret=" + std::to_string(result ? 1 : 0));
    return result;
}

// Reports on m_current, so the result of a command has to be sent before the next one is copied
// over it.
void CPositionController::sendResult(std::int32_t state, std::int32_t reason)
{
    CMsgUMSResultSender::send(m_current.Id, state, static_cast<std::uint32_t>(m_current.Rotations), reason);
}

void CPositionController::unregisterWindow()
{
    // The pointer is cleared along with the registration, so a second call does nothing and
    // startCommand finds it empty.
    if (m_registeredWindow != nullptr) {
        m_registeredWindow->removeReceiver(this);
        m_registeredWindow = nullptr;
    }
}

bool CPositionController::requestSafety(bool softStop)
{
    return m_ussControl != nullptr && m_ussControl->requestSafety(softStop);
}

void CPositionController::releaseSafety()
{
    if (m_ussControl != nullptr) {
        m_ussControl->releaseSafety();
    }
}

void CPositionController::clearBusy()
{
    m_disableStartManager->clearBusy();
}

// Ends a command whose shaft may still be turning. Speed 0 goes to the drive before the safety is
// released, and it also clears m_speedInForce, so that a later limit change does not restart the
// shaft. A soft stop is reported as finished with the safety reason.
void CPositionController::finishCommand()
{
    m_current.Speed = 0;
    applySpeed();
    unregisterWindow();
    sendResult(UMSI::eUMSResult_Finished, m_current.SoftStop ? UMSI::eUMSError_UpperShaftSafety : UMSI::eUMSError_None);
    releaseSafety();
}

// Stops like finishCommand, but asks for the safety without a soft stop and reports a failure,
// whatever the order had asked for.
void CPositionController::abortCommand()
{
    m_current.Speed = 0;
    applySpeed();
    m_current.SoftStop = false;
    requestSafety(false);
    unregisterWindow();
    sendResult(UMSI::eUMSResult_Failed, UMSI::eUMSError_Exception);
    releaseSafety();
}

// The minimum-time manager refuses before a speed has been set, so there is none to take back.
void CPositionController::refuseCommand()
{
    unregisterWindow();
    sendResult(UMSI::eUMSResult_Failed, UMSI::eUMSError_Startdisabled);
    releaseSafety();
}

// Keeps speed and safety as they are, because the command that follows takes them over. Callers
// run it before they copy m_next, since the result must carry the old command's id.
void CPositionController::supersedeCommand()
{
    unregisterWindow();
    sendResult(UMSI::eUMSResult_Failed, UMSI::eUMSError_Replaced);
}

// Goes to the drive past the usual limits and in the present direction. Because m_speedInForce
// takes this speed too, a limit that changes later works from it and not from the order.
void CPositionController::applyExceptionSpeed()
{
    m_current.Speed = static_cast<std::int32_t>(m_exceptionSpeed);
    m_speedInForce = m_current.Speed;
    if (getManager() != nullptr) {
        getManager()->setCommandedSpeed(m_current.Speed);
    }
    if (m_drive != nullptr) {
        m_drive->onSetSpeed(m_current.Speed * m_direction, 0);
    }
}

// Runs the checks in an order in which each refusal undoes just what has been taken so far: first
// nothing, then the window, then window and safety. The refusing ways stay in waitForCommand,
// whose entry is not run again, so they call clearBusy themselves.
bool CPositionController::beginCommand()
{
    m_current = m_next;
    if (m_disableStartManager->isStartDisabled()) {
        sendResult(UMSI::eUMSResult_Failed, UMSI::eUMSError_Startdisabled);
        clearBusy();
        return false;
    }
    // Nothing to move, as for a stop order or a shaft already in its window: the command is
    // answered as finished without a start.
    if (!startCommand()) {
        unregisterWindow();
        requestSafety(m_current.SoftStop);
        releaseSafety();
        sendResult(UMSI::eUMSResult_Finished,
                   m_current.SoftStop ? UMSI::eUMSError_UpperShaftSafety : UMSI::eUMSError_None);
        clearBusy();
        return false;
    }
    if (!requestSafety(m_current.SoftStop)) {
        unregisterWindow();
        clearBusy();
        sendResult(UMSI::eUMSResult_Failed, UMSI::eUMSError_UpperShaftSafety);
        return false;
    }
    if (m_exceptionConsumer != nullptr && !m_exceptionConsumer->isConditionFulfilled()) {
        m_blockingController->throwBlockingException();
        unregisterWindow();
        clearBusy();
        sendResult(UMSI::eUMSResult_Failed, UMSI::eUMSError_Exception);
        m_current.SoftStop = false;
        releaseSafety();
        return false;
    }
    return true;
}

// Replaces the command while the start goes on; the checks already asked for then count for the
// new one. On false the caller ends the new command with finishCommand.
bool CPositionController::changeCommandWhileStarting()
{
    supersedeCommand();
    m_current = m_next;
    const bool move = startCommand();
    if (move) {
        requestSafety(m_current.SoftStop);
    } else {
        releaseSafety();
    }
    return move;
}

// Replaces the command without stopping the shaft in between. True keeps the state, and as it is
// not entered again, the last approach is announced here when the new count already calls for it.
// On false the caller stops the shaft and reports the new command as finished.
bool CPositionController::changeCommandWhileMoving()
{
    supersedeCommand();
    m_current = m_next;
    bool goesOn = false;
    if (startCommand()) {
        if (m_current.Rotations <= 0) {
            m_blockingController->lastApproachBegins();
        }
        applySpeed();
        sendResult(UMSI::eUMSResult_UnderWay, UMSI::eUMSError_None);
        goesOn = true;
    } else {
        traceInfo("Command InWindow!");
        if (m_registeredWindow != nullptr) {
            // The shaft is passing through the wanted window. If it is slow enough it stops there;
            // otherwise it keeps moving under the new command, which is reported as under way.
            if (testPositionSpeed()) {
                traceInfo("StopDrive!");
                unregisterWindow();
            } else {
                sendResult(UMSI::eUMSResult_UnderWay, UMSI::eUMSError_None);
                applySpeed();
                traceInfo("Dont Stop Drive!");
                goesOn = true;
            }
        }
    }
    requestSafety(m_current.SoftStop);
    if (!goesOn) {
        traceInfo("StopDrive! here");
        releaseSafety();
    }
    return goesOn;
}

std::int32_t CPositionController::readSpeedLimitParameter()
{
    PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(kSpeedLimitParameter);
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        // See NOTE 5.
        g_positionControlTrace.line(TCSI::kTraceWarning, "KVD_SPEED_LIMIT not published: no limit");
        return kNoLimit;
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
}

void CPositionController::traceInfo(const std::string& text, std::int32_t category)
{
    g_positionControlTrace.lineIn(TCSI::kTraceInfo, category, text);
}

const char* CPositionController::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    if (leaf == m_waitForImmediatelyBeforeStart.get()) {
        return "waitForImmediatelyBeforeStart";
    }
    if (leaf == m_waitForMinTimeMgr.get()) {
        return "waitForMinTimeMgr";
    }
    if (leaf == m_waitForWindowReached.get()) {
        return "waitForWindowReached";
    }
    if (leaf == m_exception.get()) {
        return "exception";
    }
    return "waitForCommand";
}

// ---- The statechart ----

void CPositionController::raise(std::int32_t eventId)
{
    // See NOTE 2.
    if (isBusy()) {
        m_deferred.push_back(eventId);
        return;
    }
    FwEvent event(eventId);
    consumeTrigger(&event);
    while (!m_deferred.empty()) {
        // The id is copied and taken out of the list before it is handled, since handling it may
        // add further ones.
        FwEvent next(m_deferred.front());
        m_deferred.erase(m_deferred.begin());
        consumeTrigger(&next);
    }
}

namespace {

// Leaves the active state below the root with its substates, so that a transition's action runs
// between the exits and the entries.
void leaveTop(FwComponentState* root)
{
    // Clearing the active substate keeps the changeState that follows from running the same exits
    // a second time.
    if (FwState* active = root->activeSubState()) {
        active->exitState();
        root->changeSubState(nullptr);
    }
}

} // namespace

std::int32_t CPositionController::onWaitForCommand(std::int32_t eventId)
{
    if (eventId != toUMSreceivedNewCommand) {
        return kNotConsumed;
    }
    if (beginCommand()) {
        leaveTop(m_root.get());
        // If the answer comes from within this call, raise keeps it until the event is done, and
        // it then meets the state entered below.
        m_immediatelyBeforeStartControl->requestStart();
        FWK::changeState(m_root.get(), m_waitForImmediatelyBeforeStart.get());
    }
    return kConsumed;
}

std::int32_t CPositionController::onWaitForImmediatelyBeforeStart(std::int32_t eventId)
{
    switch (eventId) {
    case toConfirmStart:
        // The manager is asked before waitForMinTimeMgr is entered; an answer given at once is
        // held back by raise until then.
        leaveTop(m_root.get());
        TCSI_ASSERT(m_minTimeManager != nullptr);
        m_minTimeManager->wantStart();
        FWK::changeState(m_root.get(), m_waitForMinTimeMgr.get());
        return kConsumed;
    case toUMSreceivedNewCommand:
        if (!changeCommandWhileStarting()) {
            leaveTop(m_root.get());
            finishCommand();
            FWK::changeState(m_root.get(), m_waitForCommand.get());
        }
        return kConsumed;
    case toDenyStart:
        leaveTop(m_root.get());
        finishCommand();
        FWK::changeState(m_root.get(), m_waitForCommand.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CPositionController::onWaitForMinTimeMgr(std::int32_t eventId)
{
    switch (eventId) {
    case toStartAccept:
        leaveTop(m_root.get());
        // The first point in a start at which the drive receives a speed.
        applySpeed();
        sendResult(UMSI::eUMSResult_UnderWay, UMSI::eUMSError_None);
        FWK::changeState(m_root.get(), m_waitForWindowReached.get());
        return kConsumed;
    case toStartRefuse:
        leaveTop(m_root.get());
        refuseCommand();
        FWK::changeState(m_root.get(), m_waitForCommand.get());
        return kConsumed;
    case toUMSreceivedNewCommand:
        if (!changeCommandWhileStarting()) {
            leaveTop(m_root.get());
            finishCommand();
            // Without this the manager would go on counting. It does not take a wantStart during a
            // wait, and its answer to the old start could then be taken for that to the next one.
            m_minTimeManager->cancelStart();
            FWK::changeState(m_root.get(), m_waitForCommand.get());
        }
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CPositionController::onMoving(std::int32_t eventId)
{
    // See NOTE 1: nothing raises toTimer.
    if (eventId != toTimer || m_registeredWindow == nullptr) {
        return kNotConsumed;
    }
    leaveTop(m_root.get());
    abortCommand();
    FWK::changeState(m_root.get(), m_waitForCommand.get());
    return kConsumed;
}

std::int32_t CPositionController::onWaitForWindowReached(std::int32_t eventId)
{
    switch (eventId) {
    case toUMSwindowReached:
        leaveTop(m_root.get());
        finishCommand();
        FWK::changeState(m_root.get(), m_waitForCommand.get());
        return kConsumed;
    case toUMSreceivedNewCommand:
        if (!changeCommandWhileMoving()) {
            leaveTop(m_root.get());
            finishCommand();
            FWK::changeState(m_root.get(), m_waitForCommand.get());
        }
        return kConsumed;
    case toExceptionStop:
        leaveTop(m_root.get());
        abortCommand();
        FWK::changeState(m_root.get(), m_waitForCommand.get());
        return kConsumed;
    case toExceptionStart:
        // The switch stays within moving, so leaveTop is not used here, and the speed is lowered
        // before the substate changes.
        applyExceptionSpeed();
        FWK::changeState(m_root.get(), m_exception.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CPositionController::onException(std::int32_t eventId)
{
    switch (eventId) {
    case toExceptionStop:
        leaveTop(m_root.get());
        abortCommand();
        FWK::changeState(m_root.get(), m_waitForCommand.get());
        return kConsumed;
    case toUMSreceivedNewCommand:
        // The new order is only taken over, not started. The shaft keeps the exception speed, and
        // toExceptionStop later answers this order with a failure.
        supersedeCommand();
        m_current = m_next;
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CPositionController::enterWaitForCommand()
{
    // Each way back to rest passes through here, so the busy mark is cleared in one place for
    // commands that had got as far as a start.
    clearBusy();
    if (m_exceptionConsumer != nullptr) {
        m_exceptionConsumer->deactivate();
    }
}

void CPositionController::exitWaitForCommand()
{
    if (m_exceptionConsumer != nullptr) {
        m_exceptionConsumer->activate();
    }
}

void CPositionController::enterWaitForWindowReached()
{
    m_blockingController->startMeasure();
    // A command that starts with few turns left may see no further exit before its last approach,
    // so it is announced on entry as well as in onWindow.
    if (m_current.Rotations <= 1) {
        m_blockingController->lastApproachBegins();
    }
    CMsgUMSDriveStateSender::send(UMSI::eUMSDrive_Positioning);
}

void CPositionController::exitWaitForWindowReached()
{
    // Runs on every way out of normal movement, so a measurement does not outlast the state that
    // started it.
    m_blockingController->stopMeasure();
    CMsgUMSDriveStateSender::send(UMSI::eUMSDrive_AtRest);
}

} // namespace UMS

// NOTE 1: every started command restarts a one-shot timer of five times "TimeoutMs", and the
// state moving would abort a move to a window on toTimer; the timer's expiry raises nothing, so a
// move has no time-out, as on the machine.
// NOTE 2: a trigger raised while this statechart handles an event (from a callback that its own
// action caused) would be dropped by the framework; it is kept and taken right after the event.
// NOTE 3: window names come from scripts and the PC link too. An order for a window the table
// does not hold is traced by the window manager and refused (State -1, Reason 4) rather than
// stopping the machine.
// NOTE 4: the position is read when the entry is handled, and the shaft may have gone on by
// then; in a window that wraps over 0 it may read below Start. Taken one turn on, it lies in the
// window as the entry does, and the distance left is that to Stop, not one turn more.
// NOTE 5: the limit comes from the public set "UMS", published at start; until then a missing
// value limits nothing.
