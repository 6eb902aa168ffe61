#include "drives/MSSZB2/CManualSpeedSensor.h"

#include "drives/MSSZB2/CChangeNeedleStopPosition.h"
#include "drives/MSSZB2/CFootControlConnectObserver.h"
#include "drives/MSSZB2/CFootControlSensorObserver.h"
#include "drives/MSSZB2/CStartStopSensorObserver.h"
#include "drives/MSSZB2/CVFMObserver.h"
#include "drives/MSSZB2/MssTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <array>
#include <limits>

namespace MSSZB2 {

namespace {

using S = CManualSpeedSensor;

// The enclosing state of each state, in the order of EState.
constexpr std::array<S::EState, S::kStateCount> kParents = {
    S::ROOT,                    // ROOT
    S::ROOT,                    // inactive
    S::ROOT,                    // active
    S::active,                  // start
    S::active,                  // waitStopConnect
    S::active,                  // footControlDisconnected
    S::footControlDisconnected, // footControlDisconnected_waitStop
    S::footControlDisconnected, // runDisconnect
    S::runDisconnect,           // stop
    S::runDisconnect,           // buttonPressed
    S::runDisconnect,           // kickback
    S::runDisconnect,           // moving
    S::moving,                  // run
    S::moving,                  // waitStop
    S::active,                  // footControlConnected
    S::footControlConnected,    // waitNullpass
    S::footControlConnected,    // waitConnect
    S::footControlConnected,    // runConnect
    S::runConnect,              // runConnect_stop
    S::runConnect_stop,         // idle
    S::runConnect_stop,         // waitKickback
    S::runConnect,              // runConnect_moving
    S::runConnect_moving,       // moving_run
    S::runConnect_moving,       // moving_waitStop
    S::runConnect_moving,       // waitStopFC
    S::runConnect,              // testInactive
    S::testInactive,            // in
    S::testInactive,            // waitInactive
    S::runConnect,              // runConnect_kickback
    S::runConnect,              // buttonPressedNoFunction
    S::runConnect,              // runConnect_buttonPressed
};

// Results of CMsgMSSResult.
constexpr std::int32_t kResultAborted = -1;
constexpr std::int32_t kResultStopped = 0;
constexpr std::int32_t kResultStarted = 1;
constexpr std::int32_t kResultStartedByKey = 2;
constexpr std::int32_t kOrderActivate = 4;
constexpr std::int32_t kOrderDeactivate = 5;
constexpr std::int32_t kOrderActivateWithKey = 7;
constexpr std::int32_t kResultStoppedNoZero = 8;

// The key functions.
constexpr int kKickbackPressed = 30;
constexpr int kKickbackReleased = 31;
constexpr int kStartStopPressed = 32;
constexpr int kStartStopReleased = 33;

constexpr std::int32_t kEmbroideryRunMode = 1;

// The speed's product sliderValue × footControlValue × 100 must fit in 32 bits.
constexpr std::uint32_t kLargestRangeMax = 6553;

} // namespace

TCSI::CTraceObservable g_trace("MSSZB2");

CManualSpeedSensor::CManualSpeedSensor(FwThread* thread)
    : FwReactive(thread), m_calibrationSet(std::make_unique<PARI::CPublicParamSetPacker>(kCalibrationSetName))
{
}

CManualSpeedSensor::~CManualSpeedSensor()
{
    stopOneShot();
    if (isBehaviorStarted() && FwReactive::getThread() != nullptr) {
        cancelTimeout(kButtonTimeoutId);
        cancelTimeout(kConnectTimeoutId);
    }
    m_sliderObserver.reset();
    m_startStopKeyObserver.reset();
    m_kickbackKeyObserver.reset();
    m_footControlObserver.reset();
    m_connectObserver.reset();
    m_needleStopToggle.reset();
}

void CManualSpeedSensor::createObservers()
{
    FwThread* thread = FwReactive::getThread();
    m_connectObserver = std::make_unique<CFootControlConnectObserver>(this, thread);
    m_footControlObserver = std::make_unique<CFootControlSensorObserver>(this, thread);
    m_startStopKeyObserver = std::make_unique<CVFMObserver>(this, thread, kStartStopPressed, kStartStopReleased);
    m_sliderObserver = std::make_unique<CStartStopSensorObserver>(this, thread);
    m_kickbackKeyObserver = std::make_unique<CVFMObserver>(this, thread, kKickbackPressed, kKickbackReleased);
    m_needleStopToggle = std::make_unique<CChangeNeedleStopPosition>(thread);
}

bool CManualSpeedSensor::readConfiguration()
{
    TCSI_ASSERT(m_connectObserver != nullptr); // the observers are made when relations are resolved
    if (!m_calibrationSet->load()) {
        g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + kCalibrationSetName + " cannot be loaded");
    }
    m_footControlObserver->readConfiguration();
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        static_cast<void>(persistence->loadObject(*this, kClassName));
    }
    if (!m_connectObserver->setIOPoint(m_ioPointFCConnect) ||
        !m_footControlObserver->setIOPoint(m_ioPointFootControl) || !m_sliderObserver->findInput()) {
        return false;
    }
    m_connectObserver->setPollingRate(m_pollingRateMs);
    m_footControlObserver->setPollingRate(m_pollingRateMs);
    m_sliderObserver->setPollingRate(m_pollingRateMs);
    m_needleStopToggle->setWaitToggleStopMs(static_cast<std::int32_t>(
        std::min<std::uint32_t>(m_waitToggleStopMs, std::numeric_limits<std::int32_t>::max())));

    if (!CFootControlSensorObserver::isValid(m_footControlObserver->getThresholds())) {
        g_trace.line(TCSI::kTraceError,
                     std::string(CFootControlSensorObserver::kClassName) +
                         ": the range thresholds must rise and Range5ForwardPercentage exceed Range4ForwardMin");
        return false;
    }
    const std::uint64_t fcMax = m_footControlObserver->getRangeMax();
    const std::uint64_t fcMin = m_footControlObserver->getRangeMin();
    const std::uint64_t slMin = m_sliderObserver->getRangeMin();
    if (fcMax * fcMax <= fcMin * slMin || fcMax > kLargestRangeMax ||
        m_sliderObserver->getRangeMax() > kLargestRangeMax) {
        g_trace.line(TCSI::kTraceError,
                     "the ranges of the pedal and the slider give no speed: both need a RangeMax above their RangeMin "
                     "and at most " +
                         std::to_string(kLargestRangeMax));
        return false;
    }
    return true;
}

void CManualSpeedSensor::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    m_connectObserver->initialize(token);
    m_footControlObserver->initialize(token);
    m_sliderObserver->initialize(token);
    TCSI_ASSERT(startBehavior());
    TCSI_ASSERT(m_needleStopToggle->startBehavior());
    m_sliderObserver->setCalibrationSet(m_calibrationSet.get());
}

void CManualSpeedSensor::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    if (m_connectObserver == nullptr) {
        return;
    }
    m_connectObserver->deinitialize(token);
    m_footControlObserver->deinitialize(token);
    m_sliderObserver->deinitialize(token);
}

bool CManualSpeedSensor::startBehavior()
{
    TCSI_ASSERT(FwReactive::getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

void CManualSpeedSensor::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "IOPointFCConnect", m_ioPointFCConnect);
    SERI::addSimple(context, "IOPointFootControl", m_ioPointFootControl);
    SERI::addSimple(context, "WaitButtonStartMs", m_waitButtonStartMs);
    SERI::addSimple(context, "WaitButtonStartEmbMs", m_waitButtonStartEmbMs);
    SERI::addSimple(context, "WaitInactiveMs", m_waitInactiveMs);
    SERI::addSimple(context, "PollingRateMs", m_pollingRateMs);
    SERI::addSimple(context, "WaitToggleStopMs", m_waitToggleStopMs);
}

// --- inputs ---------------------------------------------------------------------------------------

void CManualSpeedSensor::onFootControlConnected(bool connected)
{
    if (connected) {
        trigger(toMSS_FC_Connect_CManualSpeedSensor_Event);
        m_footControlValue = m_footControlObserver->getRangeMin();
    } else {
        trigger(toMSS_FC_Disconnect_CManualSpeedSensor_Event);
        m_footControlValue = m_footControlObserver->getRangeMax();
    }
}

void CManualSpeedSensor::onFootControlValue(std::uint32_t value, std::int32_t range)
{
    m_footControlValue = value;
    m_footControlRange = range;
    switch (range) {
    case CFootControlSensorObserver::eInactive:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Inactive");
        trigger(toMSS_FC_Inactive_CManualSpeedSensor_Event);
        break;
    case CFootControlSensorObserver::eKickback:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Kickback");
        trigger(toMSS_FC_Kickback_CManualSpeedSensor_Event);
        break;
    case CFootControlSensorObserver::eForward:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Forward");
        trigger(toMSS_FC_Forward_CManualSpeedSensor_Event);
        break;
    case CFootControlSensorObserver::eUndefined:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Undefined");
        trigger(toMSS_FC_Undefined_CManualSpeedSensor_Event);
        break;
    default:
        break;
    }
}

void CManualSpeedSensor::onSliderValue(std::uint32_t value)
{
    m_sliderValue = value;
    trigger(toMSSSliderChange_CManualSpeedSensor_Event);
}

void CManualSpeedSensor::onVirtualFunction(int code)
{
    switch (code) {
    case kKickbackPressed:
        // One press of the kickback key is one complete kickback tap.
        trigger(toMSSKickbackButton_CManualSpeedSensor_Event);
        m_needleStopToggle->onButtonPressed();
        trigger(toMSSKickbackButtonRelease_CManualSpeedSensor_Event);
        break;
    case kKickbackReleased:
        m_needleStopToggle->onButtonReleased();
        break;
    case kStartStopPressed:
        trigger(toMSSButtonPress_CManualSpeedSensor_Event);
        break;
    case kStartStopReleased:
        trigger(toMSSButtonRelease_CManualSpeedSensor_Event);
        break;
    default:
        break;
    }
}

void CManualSpeedSensor::onMsgMSSResult(MSSI::CMsgMSSResult* message)
{
    const std::int32_t state = message->getState();
    if (message->getId() <= m_lastSetSerial) {
        m_lastResultState = state;
        switch (state) {
        case kResultAborted:
            trigger(toMSSResultAbort_CManualSpeedSensor_Event);
            break;
        case kResultStopped:
            trigger(toMSSResultStop_CManualSpeedSensor_Event);
            break;
        case kResultStarted:
        case kResultStartedByKey:
            trigger(toMSSResultStart_CManualSpeedSensor_Event);
            break;
        case kResultStoppedNoZero:
            trigger(toMSSResultStopNozero_CManualSpeedSensor_Event);
            break;
        default:
            break;
        }
    }
    switch (state) {
    case kOrderActivate:
        trigger(toMSSStart_CManualSpeedSensor_Event);
        break;
    case kOrderDeactivate:
        m_buttonStartEnabled = false;
        trigger(toMSSStop_CManualSpeedSensor_Event);
        break;
    case kOrderActivateWithKey:
        m_buttonStartEnabled = true;
        trigger(toMSSStart_CManualSpeedSensor_Event);
        break;
    default:
        break;
    }
}

void CManualSpeedSensor::onTimeout(MSGI::CMsgTimer*)
{
    trigger(toTimeOut_CManualSpeedSensor_Event);
}

// --- requests -------------------------------------------------------------------------------------

std::uint32_t CManualSpeedSensor::computeSpeed() const
{
    const std::uint32_t fcMax = m_footControlObserver->getRangeMax();
    const std::uint32_t fcMin = m_footControlObserver->getRangeMin();
    const std::uint32_t slMin = m_sliderObserver->getRangeMin();
    // readConfiguration has refused ranges that make the divisor 0.
    return m_sliderValue * m_footControlValue * 100u / (fcMax * fcMax - fcMin * slMin);
}

void CManualSpeedSensor::sendStop()
{
    m_speedValue = 0;
    m_lastSetSerial = static_cast<std::int32_t>(CMsgMSSSetSender::send(eStop, 0u));
    TCSI_ASSERT(m_lastSetSerial != 0);
}

void CManualSpeedSensor::sendStart(bool byKey)
{
    m_speedValue = computeSpeed();
    m_lastSetSerial =
        static_cast<std::int32_t>(CMsgMSSSetSender::send(byKey ? eStartByKey : eStartByPedal, m_speedValue));
    TCSI_ASSERT(m_lastSetSerial != 0);
}

void CManualSpeedSensor::sendSpeedChange()
{
    const std::uint32_t speed = computeSpeed();
    if (speed != m_speedValue) {
        m_speedValue = speed;
        m_lastSetSerial = static_cast<std::int32_t>(CMsgMSSSetSender::send(eChange, m_speedValue));
    }
    TCSI_ASSERT(m_lastSetSerial != 0);
}

void CManualSpeedSensor::sendKickback(bool pressed)
{
    m_speedValue = pressed ? 1u : 0u;
    m_lastSetSerial = static_cast<std::int32_t>(CMsgMSSSetSender::send(eKickback, m_speedValue));
    TCSI_ASSERT(m_lastSetSerial != 0);
}

void CManualSpeedSensor::sendAbort()
{
    CMsgMSSSetSender::send(eAbort, m_speedValue);
}

void CManualSpeedSensor::setPedalToRangeMax()
{
    m_footControlValue = m_footControlObserver->getRangeMax();
}

std::uint32_t CManualSpeedSensor::keyHoldMs() const
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    return runMode == kEmbroideryRunMode ? m_waitButtonStartEmbMs : m_waitButtonStartMs;
}

void CManualSpeedSensor::startKeyHold()
{
    startOneShot(keyHoldMs());
}

void CManualSpeedSensor::startOneShot(std::uint32_t ms)
{
    // A timer left running by a state that ended otherwise must not be started again.
    stopOneShot();
    startTimeout(ms);
}

void CManualSpeedSensor::stopOneShot()
{
    stopTimer();
}

void CManualSpeedSensor::activateObservers()
{
    m_startStopKeyObserver->activate();
    m_sliderObserver->activate();
    m_connectObserver->activate();
    m_kickbackKeyObserver->activate();
}

void CManualSpeedSensor::deactivateObservers()
{
    m_startStopKeyObserver->deactivate();
    m_sliderObserver->deactivate();
    m_connectObserver->deactivate();
    m_kickbackKeyObserver->deactivate();
}

void CManualSpeedSensor::scheduleTimeout(std::int32_t id, std::uint32_t ms)
{
    FwReactive::getThread()->unscheduleTimeout(id, this);
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(ms), id, this);
}

void CManualSpeedSensor::cancelTimeout(std::int32_t id)
{
    FwReactive::getThread()->unscheduleTimeout(id, this);
}

// --- statechart -----------------------------------------------------------------------------------

CManualSpeedSensor::EState CManualSpeedSensor::parentOf(EState state) const
{
    return kParents[static_cast<std::size_t>(state)];
}

bool CManualSpeedSensor::isIn(EState state) const
{
    for (EState s = m_state; s != ROOT; s = parentOf(s)) {
        if (s == state) {
            return true;
        }
    }
    return state == ROOT;
}

void CManualSpeedSensor::trigger(EEvent event)
{
    FwEvent local(event, this);
    consumeTrigger(&local);
}

void CManualSpeedSensor::enterRootDefault()
{
    m_state = ROOT;
    enterDefault(ROOT);
}

std::int32_t CManualSpeedSensor::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == ROOT) {
        return kNotConsumed;
    }
    bool taken = false;
    if (eventId == FwTimeoutEvent::kTimeoutEventId) {
        const auto* timeout = static_cast<FwTimeoutEvent*>(getCurrentEvent());
        taken = timeout != nullptr && takeTimeout(timeout->getTimeoutId());
    } else {
        for (EState state = m_state; !taken && state != ROOT; state = parentOf(state)) {
            taken = take(state, eventId);
        }
    }
    if (taken) {
        settle();
    }
    return taken ? kConsumed : kNotConsumed;
}

bool CManualSpeedSensor::takeTimeout(std::int32_t timeoutId)
{
    // A time-out is taken only by the state that scheduled it.
    if (timeoutId == kButtonTimeoutId && m_state == buttonPressed) {
        transit(buttonPressed, moving, &S::sendStartByKey);
        return true;
    }
    if (timeoutId == kConnectTimeoutId && m_state == waitConnect) {
        transit(waitConnect, runConnect);
        return true;
    }
    return false;
}

bool CManualSpeedSensor::take(EState state, std::int32_t eventId)
{
    switch (state) {
    case inactive:
        if (eventId == toMSSStart_CManualSpeedSensor_Event) {
            transit(inactive, active);
            return true;
        }
        return false;
    case active:
        if (eventId == toMSSStop_CManualSpeedSensor_Event) {
            transit(active, inactive);
            return true;
        }
        if (eventId == toMSSStart_CManualSpeedSensor_Event) {
            sendAbort(); // internal: no state change
            return true;
        }
        return false;
    case start:
        if (eventId == toMSS_FC_Connect_CManualSpeedSensor_Event) {
            transit(start, waitStopConnect, &S::sendStop);
            return true;
        }
        if (eventId == toMSS_FC_Disconnect_CManualSpeedSensor_Event) {
            transit(start, footControlDisconnected, &S::sendStop);
            return true;
        }
        return false;
    case footControlDisconnected:
        if (eventId == toMSS_FC_Connect_CManualSpeedSensor_Event) {
            transit(footControlDisconnected, waitStopConnect, &S::sendStop);
            return true;
        }
        return false;
    case footControlDisconnected_waitStop:
        if (eventId == toMSSResultStop_CManualSpeedSensor_Event ||
            eventId == toMSSResultStopNozero_CManualSpeedSensor_Event) {
            transit(footControlDisconnected_waitStop, runDisconnect);
            return true;
        }
        return false;
    case stop:
        if (eventId == toMSSButtonPress_CManualSpeedSensor_Event) {
            transit(stop, buttonPressed);
            return true;
        }
        if (eventId == toMSSKickbackButton_CManualSpeedSensor_Event) {
            transit(stop, kickback, &S::sendKickbackPressed);
            return true;
        }
        return false;
    case buttonPressed:
        if (eventId == toMSSButtonRelease_CManualSpeedSensor_Event) {
            transit(buttonPressed, stop);
            return true;
        }
        return false;
    case kickback:
        if (eventId == toMSSKickbackButtonRelease_CManualSpeedSensor_Event) {
            transit(kickback, kickback, &S::sendKickbackReleased);
            return true;
        }
        if (eventId == toMSSResultStop_CManualSpeedSensor_Event) {
            transit(kickback, stop);
            return true;
        }
        return false;
    case moving:
        if (eventId == toMSSResultStop_CManualSpeedSensor_Event ||
            eventId == toMSSResultStopNozero_CManualSpeedSensor_Event) {
            transit(moving, stop);
            return true;
        }
        return false;
    case run:
        if (eventId == toMSSButtonPress_CManualSpeedSensor_Event) {
            transit(run, waitStop, &S::sendStop);
            return true;
        }
        if (eventId == toMSSSliderChange_CManualSpeedSensor_Event) {
            transit(run, run, &S::sendSpeedChange);
            return true;
        }
        return false;
    case footControlConnected:
        if (eventId == toMSS_FC_Disconnect_CManualSpeedSensor_Event) {
            transit(footControlConnected, footControlDisconnected, &S::sendStop);
            return true;
        }
        return false;
    case waitNullpass:
        if (eventId == toMSS_FC_Inactive_CManualSpeedSensor_Event) {
            transit(waitNullpass, waitConnect);
            return true;
        }
        return false;
    case waitConnect:
        if (eventId == toMSS_FC_Forward_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Undefined_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Kickback_CManualSpeedSensor_Event) {
            transit(waitConnect, waitNullpass);
            return true;
        }
        return false;
    case runConnect_stop:
        if (eventId == toMSS_FC_Forward_CManualSpeedSensor_Event) {
            transit(runConnect_stop, runConnect_moving, &S::sendStartByPedal);
            return true;
        }
        if (eventId == toMSSButtonPress_CManualSpeedSensor_Event) {
            if (m_buttonStartEnabled) {
                transit(runConnect_stop, runConnect_buttonPressed, &S::startKeyHold);
            } else {
                transit(runConnect_stop, buttonPressedNoFunction);
            }
            return true;
        }
        if (eventId == toMSSKickbackButton_CManualSpeedSensor_Event) {
            transit(runConnect_stop, runConnect_kickback, &S::sendKickbackPressed);
            return true;
        }
        return false;
    case idle:
        if (eventId == toMSS_FC_Kickback_CManualSpeedSensor_Event) {
            transit(idle, waitKickback, &S::startKickbackDelay);
            return true;
        }
        return false;
    case waitKickback:
        if (eventId == toTimeOut_CManualSpeedSensor_Event) {
            transit(waitKickback, runConnect_kickback, &S::sendKickbackPressed);
            return true;
        }
        return false;
    case runConnect_moving:
        if (eventId == toMSSResultStop_CManualSpeedSensor_Event) {
            transit(runConnect_moving, testInactive);
            return true;
        }
        if (eventId == toMSSResultStopNozero_CManualSpeedSensor_Event) {
            transit(runConnect_moving, runConnect_stop);
            return true;
        }
        return false;
    case moving_run:
        if (eventId == toMSS_FC_Forward_CManualSpeedSensor_Event ||
            eventId == toMSSSliderChange_CManualSpeedSensor_Event) {
            transit(moving_run, moving_run, &S::sendSpeedChange);
            return true;
        }
        if (eventId == toMSS_FC_Inactive_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Kickback_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Undefined_CManualSpeedSensor_Event) {
            transit(moving_run, waitStopFC); // whose entry sends the stop
            return true;
        }
        if (eventId == toMSSButtonPress_CManualSpeedSensor_Event) {
            transit(moving_run, moving_waitStop, &S::sendStop);
            return true;
        }
        return false;
    case waitStopFC:
        if (eventId == toMSS_FC_Forward_CManualSpeedSensor_Event) {
            transit(waitStopFC, moving_run, &S::sendSpeedChange);
            return true;
        }
        return false;
    case moving_waitStop:
        if (eventId == toMSSResultStopNozero_CManualSpeedSensor_Event) {
            transit(moving_waitStop, testInactive);
            return true;
        }
        return false;
    case testInactive:
        if (eventId == toMSS_FC_Inactive_CManualSpeedSensor_Event) {
            transit(testInactive, runConnect_stop);
            return true;
        }
        if (eventId == toMSSKickbackButton_CManualSpeedSensor_Event) {
            transit(testInactive, runConnect_kickback, &S::sendKickbackPressed);
            return true;
        }
        return false;
    case waitInactive:
        if (eventId == toMSS_FC_Kickback_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Undefined_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Forward_CManualSpeedSensor_Event) {
            transit(waitInactive, waitInactive);
            return true;
        }
        return false;
    case runConnect_kickback:
        if (eventId == toMSSResultStop_CManualSpeedSensor_Event) {
            transit(runConnect_kickback, runConnect_stop);
            return true;
        }
        if (eventId == toMSSKickbackButtonRelease_CManualSpeedSensor_Event ||
            eventId == toMSS_FC_Inactive_CManualSpeedSensor_Event) {
            transit(runConnect_kickback, runConnect_kickback, &S::sendKickbackReleased);
            return true;
        }
        return false;
    case buttonPressedNoFunction:
        if (eventId == toMSSButtonRelease_CManualSpeedSensor_Event) {
            transit(buttonPressedNoFunction, runConnect_stop);
            return true;
        }
        return false;
    case runConnect_buttonPressed:
        if (eventId == toMSSButtonRelease_CManualSpeedSensor_Event) {
            transit(runConnect_buttonPressed, runConnect_stop, &S::stopOneShot);
            return true;
        }
        if (eventId == toTimeOut_CManualSpeedSensor_Event) {
            transit(runConnect_buttonPressed, runConnect_moving, &S::startFromKeyBesidePedal);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CManualSpeedSensor::settle()
{
    for (;;) {
        if (m_state == waitStopConnect) {
            transit(waitStopConnect, footControlConnected);
        } else if (m_state == in) {
            transit(in, m_footControlRange == CFootControlSensorObserver::eInactive ? runConnect_stop : waitInactive);
        } else {
            return;
        }
    }
}

void CManualSpeedSensor::transit(EState source, EState target, void (CManualSpeedSensor::*action)())
{
    EState common = parentOf(source);
    auto within = [this](EState state, EState outer) {
        for (; state != ROOT; state = parentOf(state)) {
            if (state == outer) {
                return true;
            }
        }
        return outer == ROOT;
    };
    while (!within(target, common) || common == target) {
        common = parentOf(common);
    }
    while (m_state != common && m_state != ROOT) {
        exit(m_state);
    }
    if (action != nullptr) {
        (this->*action)();
    }
    std::array<EState, kStateCount> path{};
    std::size_t depth = 0;
    for (EState state = target; state != common; state = parentOf(state)) {
        path[depth++] = state;
    }
    while (depth > 0) {
        enter(path[--depth]);
    }
    enterDefault(target);
}

const char* CManualSpeedSensor::getStateName(EState state)
{
    static constexpr std::array<const char*, kStateCount> kNames = {
        // clang-format off
        "ROOT",        "inactive",         "active",
        "start",       "waitStopConnect",  "footControlDisconnected",
        "footControlDisconnected_waitStop", "runDisconnect", "stop",
        "buttonPressed", "kickback",       "moving",
        "run",         "waitStop",         "footControlConnected",
        "waitNullpass", "waitConnect",     "runConnect",
        "runConnect_stop", "idle",         "waitKickback",
        "runConnect_moving", "moving_run", "moving_waitStop",
        "waitStopFC",  "testInactive",     "in",
        "waitInactive", "runConnect_kickback", "buttonPressedNoFunction",
        // clang-format on
        "runConnect_buttonPressed",
    };
    return kNames[static_cast<std::size_t>(state)];
}

void CManualSpeedSensor::enter(EState state)
{
    m_state = state;
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, std::string("enter ") + getStateName(state));
    }
    switch (state) {
    case start:
        activateObservers();
        break;
    case buttonPressed:
        scheduleTimeout(kButtonTimeoutId, keyHoldMs());
        break;
    case footControlConnected:
        m_footControlObserver->activate();
        break;
    case waitConnect:
        scheduleTimeout(kConnectTimeoutId, m_waitInactiveMs);
        break;
    case waitStopFC:
        sendStop();
        break;
    case buttonPressedNoFunction:
        m_messageBoxId = static_cast<std::int32_t>(CMsgUICMessageBoxShowSender::send(0, std::string(kBoxText)));
        break;
    default:
        break;
    }
}

void CManualSpeedSensor::exit(EState state)
{
    switch (state) {
    case active:
        deactivateObservers();
        break;
    case buttonPressed:
        cancelTimeout(kButtonTimeoutId);
        break;
    case footControlConnected:
        m_footControlObserver->deactivate();
        break;
    case waitConnect:
        cancelTimeout(kConnectTimeoutId);
        break;
    case buttonPressedNoFunction:
        CMsgUICMessageBoxCloseSender::send(m_messageBoxId);
        break;
    case waitKickback:
    case runConnect_buttonPressed:
        // An expiry that comes after its state has ended is dropped (see NOTE 1).
        stopOneShot();
        break;
    default:
        break;
    }
    m_state = parentOf(state);
}

void CManualSpeedSensor::enterDefault(EState state)
{
    EState next = ROOT;
    switch (state) {
    case ROOT:
        next = inactive;
        break;
    case active:
        next = start;
        break;
    case footControlDisconnected:
        next = m_lastResultState == kResultStopped || m_lastResultState == kResultStoppedNoZero
                   ? runDisconnect
                   : footControlDisconnected_waitStop;
        break;
    case runDisconnect:
        setPedalToRangeMax();
        next = stop;
        break;
    case moving:
        next = run;
        break;
    case footControlConnected:
        next = waitNullpass;
        break;
    case runConnect:
        next = runConnect_stop;
        break;
    case runConnect_stop:
        next = idle;
        break;
    case runConnect_moving:
        next = moving_run;
        break;
    case testInactive:
        next = in;
        break;
    default:
        return;
    }
    enter(next);
    enterDefault(next);
}

} // namespace MSSZB2

// NOTE 1: the one-shot timer serves the heel kick's delay (waitKickback) and the start/stop key's
// hold beside a connected foot control (runConnect_buttonPressed). Leaving either state otherwise
// than by the expiry (the pedal pressed forward, the sensor deactivated, the foot control
// unplugged) stops it, so that a late expiry cannot dispatch its event into a state that did not
// start it, and the timer is stopped before every start, so that a running one is never started
// again.
