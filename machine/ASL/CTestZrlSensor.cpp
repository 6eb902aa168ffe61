#include "machine/ASL/CTestZrlSensor.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetLed.h"
#include "machine/ASL/CGetXYData.h"
#include "machine/ASL/CSetLed.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/CZrlVersions.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/AddSimple.h"

#include <cmath>
#include <limits>
#include <string>

namespace ASL {

namespace {

constexpr double kPi = 3.1415926535;

void sensorTrace(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

double atanDeg(double value)
{
    return std::atan(value) * 360.0 / (2.0 * kPi);
}

// Truncated toward zero; beyond 32 bits held at the limit, not a number 0 (see NOTE 1).
std::int32_t truncated(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The trace each state writes on entry; null for those without.
const char* sensorEntryText(CTestZrlSensor::State state)
{
    using State = CTestZrlSensor::State;
    switch (state) {
    case State::settingLedRunning: return "settingLed";
    case State::checkingLedOnRunning: return "checkingLedOn";
    case State::gettingXYData: return "gettingXYData";
    case State::waiting: return "waiting";
    case State::waitForCmdExecution: return "waitForCmdExecution";
    case State::resettingLed: return "resettingLed";
    case State::checkingLedOff: return "checkingLedOff";
    default: return nullptr;
    }
}

} // namespace

CTestZrlSensor::CTestZrlSensor(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer)
{
    TCSI_ASSERT(thread != nullptr);
}

CTestZrlSensor::~CTestZrlSensor()
{
    cancelXyPause();
}

void CTestZrlSensor::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRL_GETXYDATA_TIME", m_xyDataTime);
    SERI::addSimple(context, "ZRL_ANGLE", m_angle);
}

// ---- Operations ----

bool CTestZrlSensor::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CTestZrlSensor::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CTestZrlSensor::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    setRequester(requester);
    setExecutor(executor);
    // Dropped by the idle state: the command stays running until the test ends.
    post(new evASLCommandDone);
}

void CTestZrlSensor::startTest()
{
    m_firstResultPending = true;
    post(new evASLDoStart);
}

void CTestZrlSensor::stopTest(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoStopTestZrlSensor(token));
}

// ---- Callbacks ----

void CTestZrlSensor::onCommandDone()
{
    post(new evASLCommandDone);
}

void CTestZrlSensor::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CTestZrlSensor::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CTestZrlSensor::onLedIsOn(bool on)
{
    post(new evASLLedIsOn(on));
}

void CTestZrlSensor::onXyDataIs(std::int16_t x, std::int16_t y)
{
    post(new evASLxyDataIs(x, y));
}

// ---- Statechart ----

void CTestZrlSensor::enterRootDefault()
{
    enterIdle(State::idle);
}

bool CTestZrlSensor::inSwitchingLedOn() const
{
    return m_state == State::settingLedRunning || m_state == State::settingLedStopping ||
           m_state == State::checkingLedOnRunning || m_state == State::checkingLedOnStopping;
}

bool CTestZrlSensor::inTestRunning() const
{
    return m_state == State::gettingXYData || m_state == State::waiting || m_state == State::waitForCmdExecution;
}

bool CTestZrlSensor::inSwitchingLedOff() const
{
    return m_state == State::resettingLed || m_state == State::checkingLedOff;
}

std::int32_t CTestZrlSensor::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    std::int32_t result = kNotConsumed;
    if (inIdle()) {
        result = dispatchIdle(eventId);
    } else if (inSwitchingLedOn()) {
        result = dispatchSwitchingLedOn(eventId);
    } else if (inTestRunning()) {
        result = dispatchTestRunning(eventId);
    } else if (inSwitchingLedOff()) {
        result = dispatchSwitchingLedOff(eventId);
    }
    if (result == kNotConsumed && eventId == evASLDoPrepareTerminate::kId) {
        enterLeaf(State::terminationPrepared);
        result = kConsumed;
    }
    return result;
}

std::int32_t CTestZrlSensor::dispatchIdle(std::int32_t eventId)
{
    switch (eventId) {
    case evASLDoStart::kId:
        enterSwitchingLedOn();
        return kConsumed;
    case evASLDoStopTestZrlSensor::kId:
        reportDone();
        return kConsumed;
    case evASLCommandTimeout::kId:
    case evASLCommandFailed::kId:
        fail();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CTestZrlSensor::dispatchSwitchingLedOn(std::int32_t eventId)
{
    switch (m_state) {
    case State::settingLedStopping:
        if (eventId == evASLCommandDone::kId) {
            // The pending switch is done: now the LED goes off.
            enterSwitchingLedOff();
            return kConsumed;
        }
        [[fallthrough]];
    case State::settingLedRunning:
        if (m_state == State::settingLedRunning && eventId == evASLDoStopTestZrlSensor::kId) {
            enterLeaf(State::settingLedStopping);
            return kConsumed;
        }
        if (eventId == evASLCommandDone::kId) {
            queryLed();
            enterLeaf(State::checkingLedOnRunning);
            return kConsumed;
        }
        break;
    case State::checkingLedOnStopping:
        if (eventId == evASLLedIsOn::kId) {
            enterSwitchingLedOff();
            return kConsumed;
        }
        break;
    case State::checkingLedOnRunning:
        if (eventId == evASLDoStopTestZrlSensor::kId) {
            enterLeaf(State::checkingLedOnStopping);
            return kConsumed;
        }
        if (eventId == evASLLedIsOn::kId) {
            if (ledIsOn()) {
                enterTestRunning();
            } else {
                // The attempts go on.
                switchLed(true);
                enterLeaf(State::settingLedRunning);
            }
            return kConsumed;
        }
        break;
    default:
        break;
    }
    if (isCommandFailure(eventId)) {
        fail();
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CTestZrlSensor::dispatchTestRunning(std::int32_t eventId)
{
    switch (m_state) {
    case State::gettingXYData:
        switch (eventId) {
        case evASLxyDataIs::kId: {
            const auto* reading = static_cast<evASLxyDataIs*>(getCurrentEvent());
            evaluate(reading->x, reading->y);
            announce();
            enterLeaf(State::waiting);
            return kConsumed;
        }
        case evASLDoStopTestZrlSensor::kId:
            // The reading on its way is awaited.
            enterLeaf(State::waitForCmdExecution);
            return kConsumed;
        default:
            break;
        }
        break;
    case State::waiting:
        if (isXyPauseTimeout(eventId)) {
            requestXy();
            enterLeaf(State::gettingXYData);
            return kConsumed;
        }
        if (eventId == evASLDoStopTestZrlSensor::kId) {
            enterSwitchingLedOff();
            return kConsumed;
        }
        break;
    case State::waitForCmdExecution:
        if (eventId == evASLxyDataIs::kId) {
            // The reading is not evaluated.
            enterSwitchingLedOff();
            return kConsumed;
        }
        break;
    default:
        break;
    }
    if (isCommandFailure(eventId)) {
        fail();
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CTestZrlSensor::dispatchSwitchingLedOff(std::int32_t eventId)
{
    if (isCommandFailure(eventId)) {
        fail();
        return kConsumed;
    }
    if (m_state == State::resettingLed) {
        if (eventId != evASLCommandDone::kId) {
            return kNotConsumed;
        }
        queryLed();
        enterLeaf(State::checkingLedOff);
        return kConsumed;
    }
    // checkingLedOff
    if (eventId != evASLLedIsOn::kId) {
        return kNotConsumed;
    }
    if (ledIsOn()) {
        switchLed(false);
        enterLeaf(State::resettingLed);
        return kConsumed;
    }
    reportDone();
    enterIdle(State::idle);
    return kConsumed;
}

bool CTestZrlSensor::isCommandFailure(std::int32_t eventId)
{
    return eventId == evASLCommandTimeout::kId || eventId == evASLCommandFailed::kId;
}

bool CTestZrlSensor::isXyPauseTimeout(std::int32_t eventId) const
{
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kXyPauseTimeoutId;
}

bool CTestZrlSensor::ledIsOn() const
{
    return static_cast<evASLLedIsOn*>(getCurrentEvent())->on;
}

// ---- Entries and exits ----

void CTestZrlSensor::cancelXyPause()
{
    if (m_state == State::waiting) {
        FwReactive::getThread()->unscheduleTimeout(kXyPauseTimeoutId, this);
    }
}

void CTestZrlSensor::enterLeaf(State state)
{
    cancelXyPause();
    m_state = state;
    if (const char* text = sensorEntryText(state)) {
        sensorTrace(text);
    }
    if (state == State::waiting) {
        FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(m_xyDataTime), kXyPauseTimeoutId, this);
    }
}

void CTestZrlSensor::enterIdle(State leaf)
{
    cancelXyPause();
    m_state = leaf;
    sensorTrace("testZrlSensorIdle");
    if (leaf == State::sendingCommandFailed) {
        sensorTrace("CTestZrlSensorFailed");
        reportFailure();
    }
}

void CTestZrlSensor::enterSwitchingLedOn()
{
    sensorTrace("switchingLedOn");
    m_ledAttempts = 0;
    switchLed(true);
    enterLeaf(State::settingLedRunning);
}

void CTestZrlSensor::enterTestRunning()
{
    sensorTrace("testRunning");
    TCSI_ASSERT(m_xyRequest != nullptr);
    m_xyRequest->resetFirstReading();
    resetResult();
    requestXy();
    enterLeaf(State::gettingXYData);
}

void CTestZrlSensor::enterSwitchingLedOff()
{
    cancelXyPause();
    m_state = State::resettingLed;
    m_ledAttempts = 0;
    switchLed(false);
    sensorTrace("switchingLedOff");
    sensorTrace("resettingLed");
}

void CTestZrlSensor::fail()
{
    enterIdle(State::sendingCommandFailed);
}

// ---- Actions ----

void CTestZrlSensor::requestXy()
{
    sensorTrace("getXYData");
    run(m_xyRequest);
}

void CTestZrlSensor::queryLed()
{
    run(m_ledRequest);
}

void CTestZrlSensor::switchLed(bool on)
{
    if (m_ledAttempts < kLedAttemptLimit) {
        CSetLed::setLed(on);
        run(m_ledSwitch);
        ++m_ledAttempts;
        return;
    }
    if (on) {
        g_trace.line(TCSI::kTraceError, "cannot switch ZRL-Foot-LED on");
    } else {
        sensorTrace("cannot switch ZRL-Foot-LED off");
    }
    post(new evASLCommandFailed);
}

void CTestZrlSensor::reportDone()
{
    sensorTrace("sendCommandDone");
    endCommand(true);
}

void CTestZrlSensor::reportFailure()
{
    g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CTestZrlSensor failed.");
    endCommand(false);
}

void CTestZrlSensor::endCommand(bool done)
{
    // Only a test that runs as a command has someone to tell (see NOTE 2).
    IZRLFootCB* requester = getRequester();
    if (requester == nullptr) {
        return;
    }
    if (done) {
        requester->onCommandDone();
    } else {
        requester->onCommandFailed();
    }
    finish();
    setRequester(nullptr);
    setExecutor(nullptr);
}

void CTestZrlSensor::resetResult()
{
    m_xSum = 0.0;
    m_ySum = 0.0;
    m_beta = 0.0;
    m_lastX.setNull();
    m_lastY.setNull();
    m_lastDirection.setNull();
    sendResponse();
}

void CTestZrlSensor::sendResponse()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
        bus->sendMsg(new MSBI::CMsgSrcResponse(MSBI::CMsgSrcResponse::eTestRunning));
    }
}

void CTestZrlSensor::evaluate(std::int32_t xIncrements, std::int32_t yIncrements)
{
    TCSI_ASSERT(m_versions != nullptr);
    const double a = m_angle * 2.0 * kPi / 360.0;
    sensorTrace("xIncrements= " + std::to_string(xIncrements));
    sensorTrace("yIncrements= " + std::to_string(yIncrements));
    const double x = xIncrements * static_cast<double>(m_versions->getSensorResolutionX());
    const double y = yIncrements * static_cast<double>(m_versions->getSensorResolutionY());
    const double dX = std::cos(a) * x - std::sin(a) * y;
    const double dY = -(std::sin(a) * x + std::cos(a) * y);
    m_xSum += dX;
    m_ySum += dY;
    if (dX > 0.0) {
        m_beta = atanDeg(dY / dX);
        if (dY < 0.0) {
            m_beta += 360.0;
        }
    } else if (dX < 0.0) {
        m_beta = 180.0 - atanDeg(dY / -dX);
    } else {
        m_beta = 0.0;
    }
    if (m_xSum >= kSumLimit || m_ySum >= kSumLimit) {
        m_xSum = 0.0;
        m_ySum = 0.0;
    }
    sensorTrace("XSum= " + std::to_string(m_xSum));
    sensorTrace("YSum= " + std::to_string(m_ySum));
    sensorTrace("beta= " + std::to_string(m_beta));
}

void CTestZrlSensor::announce()
{
    if (!m_reportingEnabled) {
        return;
    }
    if (m_firstResultPending) {
        // The sums of this reading are discarded.
        m_firstResultPending = false;
        resetResult();
        sendResponse();
    }
    const std::int32_t x = truncated(m_xSum);
    const std::int32_t y = truncated(m_ySum);
    if (m_lastX.isNull() || m_lastX.getValue() != x) {
        publish(kXPositionId, PARI::VariantPtr(new PARI::CVariant(x)));
        m_lastX = PARI::CNullableValue<std::int32_t>(x);
    }
    if (m_lastY.isNull() || m_lastY.getValue() != y) {
        publish(kYPositionId, PARI::VariantPtr(new PARI::CVariant(y)));
        m_lastY = PARI::CNullableValue<std::int32_t>(y);
    }
    if (m_lastDirection.isNull() || m_lastDirection.getValue() != m_beta) {
        const auto direction = static_cast<float>(m_beta);
        publish(kDirectionId, PARI::VariantPtr(new PARI::CVariant(direction)));
        m_lastDirection = PARI::CNullableValue<double>(m_beta);
    }
}

void CTestZrlSensor::publish(std::uint16_t id, const PARI::VariantPtr& value)
{
    // A new parameter without limits whose default value is the result.
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
        PARI::ParameterConstPtr(new PARI::CParameter(id, value)));
}

void CTestZrlSensor::run(CZrlCommand* command)
{
    TCSI_ASSERT(m_runner != nullptr && command != nullptr);
    m_runner->execute(command, this);
}

void CTestZrlSensor::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

} // namespace ASL

// NOTE 1: The resolutions come from the foot (outside input) and there is no lower bound on the
// sums, so a sum can leave the range of the 32-bit position or stop being a number; the machine's
// plain conversion is undefined there. The announced position is held at the limit of its range,
// and a sum that is not a number announces 0.
//
// NOTE 2: The main statechart always runs the test as a command before it starts or stops it. A
// stop or failure without a running command (a second stop after the first one ended it) reports
// nothing, instead of finishing a command that its runner no longer runs.
