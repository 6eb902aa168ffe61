#include "drives/UMS/CSpeedMeasuring.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/ISpeedMeasureCB.h"
#include "drives/UMS/UmsTrace.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UMS {

// Complete once the final state is active.
class CSpeedMeasuring_ROOT : public FWK::CRootState {
public:
    void setFinal(const FwState* final) { m_final = final; }
    bool isCompleted() const override { return m_final != nullptr && getActiveLeaf() == m_final; }

private:
    const FwState* m_final = nullptr;
};

class CSpeedMeasuring_measure : public FWK::CLeaf<CSpeedMeasuring> {
public:
    CSpeedMeasuring_measure(CSpeedMeasuring* owner, CSpeedMeasuring_ROOT* root)
        : CLeaf(owner, root, root,
                {&CSpeedMeasuring::onMeasure, &CSpeedMeasuring::enterMeasure, &CSpeedMeasuring::exitMeasure})
    {
    }
};

// "ROOT.state_1": reached by toStop; nothing leaves it.
class CSpeedMeasuring_final : public FwFinalState {
public:
    CSpeedMeasuring_final(CSpeedMeasuring* owner, CSpeedMeasuring_ROOT* root) : FwFinalState(root, root, owner) {}
};

CSpeedMeasuring::CSpeedMeasuring(std::int32_t measuringTimeMs, ISpeedMeasureCB* callback, FwThread* thread)
    : FwReactive(thread), m_measuringTime(measuringTimeMs), m_callback(callback),
      m_root(std::make_unique<CSpeedMeasuring_ROOT>())
{
    TCSI_ASSERT(thread != nullptr && thread != FwDefaultThread::instance(false));
    m_measure = std::make_unique<CSpeedMeasuring_measure>(this, m_root.get());
    m_final = std::make_unique<CSpeedMeasuring_final>(this, m_root.get());
    m_root->setDefault(m_measure.get());
    m_root->setFinal(m_final.get());
    setRootState(m_root.get());
    // Owned by the speed handler: reaching the end of its thread must not delete it.
    setDeleteOnTerminate(false);
    m_windowManager = CWindowEncoderManager::getInstance(thread);
    TCSI_ASSERT(m_windowManager != nullptr);
    setManager(m_windowManager);
    m_encoderSize = m_windowManager->getEncoderSize();
    m_lastDirection = m_windowManager->getDirection();
    std::int32_t position = 0;
    m_lastPosition = m_windowManager->getPosition(position) ? static_cast<std::uint32_t>(position) : 0;
    OSSI::getTimeStamp(m_timeStamps[0]);
    m_window = registerWindow(kWindowName, true, false, nullptr);
    m_stampIndex = 1;
    startCyclicTimer(kTimerPeriodMs);
}

CSpeedMeasuring::~CSpeedMeasuring()
{
    toStop_CSpeedMeasuring_Event stop;
    consumeTrigger(&stop);
    if (m_window != nullptr) {
        m_window->removeReceiver(this);
    }
    setRootState(nullptr);
    stopTimer();
}

bool CSpeedMeasuring::startBehavior()
{
    TCSI_ASSERT(FwReactive::getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

// ---- The statechart ----

std::int32_t CSpeedMeasuring::onMeasure(std::int32_t eventId)
{
    if (eventId == toStop) {
        leaveMeasure();
        m_final->enterState();
        return kConsumed;
    }
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kMeasureTimeoutId) {
        leaveMeasure();
        measureSpeed();
        FWK::changeState(m_root.get(), m_measure.get());
        return kConsumed;
    }
    return kNotConsumed;
}

void CSpeedMeasuring::enterMeasure()
{
    FwReactive::getThread()->scheduleTimeout(m_measuringTime, kMeasureTimeoutId, this);
}

void CSpeedMeasuring::exitMeasure()
{
    FwReactive::getThread()->unscheduleTimeout(kMeasureTimeoutId, this);
}

void CSpeedMeasuring::leaveMeasure()
{
    m_measure->exitState();
    m_root->changeSubState(nullptr);
}

void CSpeedMeasuring::onWindow(const std::string&, bool inWindow, std::int32_t, std::uint32_t, void*)
{
    if (inWindow) {
        ++m_rotations;
    }
}

void CSpeedMeasuring::onTimeout(MSGI::CMsgTimer*)
{
    if (m_accumulatedTime < m_measuringTime) {
        m_accumulatedTime += kTimerPeriodMs;
        return;
    }
    measureSpeed();
    m_accumulatedTime = 0;
}

std::int64_t CSpeedMeasuring::countIncrements(std::int32_t direction, std::uint32_t& position,
                                              std::int32_t& nextRotations)
{
    const std::int64_t size = m_encoderSize;
    const std::uint32_t stop = m_window != nullptr ? m_window->getStop() : 0;
    const bool forward = (m_lastDirection == 1 && direction == 1) || (m_lastDirection == 0 && direction == 1) ||
                         (m_lastDirection == 1 && direction == 0);
    const bool backward = (m_lastDirection == -1 && direction == -1) || (m_lastDirection == 0 && direction == -1) ||
                          (m_lastDirection == -1 && direction == 0);
    if (forward) {
        if (position <= stop && m_window != nullptr && !m_window->isInWindow()) {
            // An entry the window has not reported yet: counted now, taken back next time.
            ++m_rotations;
            nextRotations = -1;
        }
        if (position > m_lastPosition) {
            return static_cast<std::int64_t>(position) - m_lastPosition + size * m_rotations;
        }
        return static_cast<std::int64_t>(position) + size - m_lastPosition + size * (m_rotations - 1);
    }
    if (backward) {
        if (position <= stop) {
            --m_rotations;
            nextRotations = 1;
        }
        if (position == 0 && m_rotations > 0) {
            position = m_encoderSize;
        }
        if (position < m_lastPosition) {
            return static_cast<std::int64_t>(m_lastPosition) - position + size * m_rotations;
        }
        return static_cast<std::int64_t>(m_lastPosition) + size - position + size * (m_rotations - 1);
    }
    return 0;
}

void CSpeedMeasuring::measureSpeed()
{
    std::int32_t nextRotations = 0;
    const std::int32_t direction = m_windowManager->getDirection();
    std::int32_t read = 0;
    std::uint32_t position = m_windowManager->getPosition(read) ? static_cast<std::uint32_t>(read) : 0;

    OSSI::getTimeStamp(m_timeStamps[m_stampIndex % 2]);
    const std::int64_t now = m_timeStamps[m_stampIndex % 2];
    ++m_stampIndex;
    const std::int64_t measureTime = OSSI::getElapsedMicroseconds(m_timeStamps[m_stampIndex % 2], now);

    const std::int64_t iterations = countIncrements(direction, position, nextRotations);
    // See NOTE 1: the speed over the interval measured, in 64 bits.
    if (measureTime > 0 && m_encoderSize != 0) {
        const std::int64_t rpm = iterations * 60000000 / m_encoderSize / measureTime;
        if (rpm > kMaxSpeed || rpm < 0) {
            g_trace.line(TCSI::kTraceInfo, "Wrong Speed value: " + std::to_string(m_lastSpeed));
        } else if (m_callback != nullptr) {
            m_lastSpeed = static_cast<std::int32_t>(rpm);
            m_callback->onSpeedMeasured(m_lastSpeed);
        }
    }
    if (m_lastSpeed >= 5) {
        g_trace.line(
            TCSI::kTraceInfo,
            "Drehzahl=" + std::to_string(m_lastSpeed) + " rpm" + " (iterations: " + std::to_string(iterations) +
                " measuretime: " + std::to_string(measureTime) + " actualPosition :" + std::to_string(position) +
                " position :" + std::to_string(m_lastPosition) + " actualRotations :" + std::to_string(m_rotations));
    }
    m_lastDirection = direction;
    m_lastPosition = position;
    m_rotations = nextRotations;
}

} // namespace UMS

// NOTE 1: the speed is the increments moved over the time between the two measurements, which
// the time stamps measure (about 800 ms at a measuring time of 500 ms and a 200 ms timer). A
// formula over the configured measuring time instead reads the speed 8 times too high at that
// cadence and, with the 5000 rpm cap, freezes the published speed above 625 rpm. An interval that
// is not positive (a clock that stood or went back) gives no measurement.
