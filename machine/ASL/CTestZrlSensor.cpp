/*
 * Runs the sensor test as an event-driven statechart. Callbacks from the requests only post
 * events; the active leaf hands them to onEvent(), which looks them up in the transition table,
 * and the actions and entries found there send the next request through m_runner with this object
 * as requester. Each reading passes through evaluate(), which adds it to the sums, and then
 * announce(), which publishes what has changed. Command and test are driven separately: execute()
 * stores whom to tell, startTest() and stopTest() move the states, and endCommand() closes the
 * command.
 */
#include "machine/ASL/CTestZrlSensor.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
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
#include <utility>

namespace ASL {

namespace {

constexpr double kPi = 3.1415926535;

void sensorTrace(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

// The arc tangent lies between -90 and 90 degrees, so opposite directions give the same result;
// evaluate() sorts out the quadrant. A value of 1 gives 45.
double atanDeg(double value)
{
    return std::atan(value) * 360.0 / (2.0 * kPi);
}

// Truncated toward zero; beyond 32 bits held at the limit, not a number 0 (see NOTE 1).
std::int32_t truncated(double value)
{
    // This test must come before the range checks: a NaN fails both comparisons and would reach
    // the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    // Only values inside the 32-bit range get here, so the cast is defined: 3.7 becomes 3 and -3.7
    // becomes -3.
    return static_cast<std::int32_t>(value);
}

} // namespace

// ROOT > working (default), terminationPrepared; working > testZrlSensorIdle (default),
// switchingLedOn, testRunning, switchingLedOff; testZrlSensorIdle > idle (default),
// sendingCommandFailed; switchingLedOn > settingLed (default; > running (default), stopping),
// checkingLedOn (> running (default), stopping); testRunning > gettingXYData (default), waiting,
// waitForCmdExecution; switchingLedOff > resettingLed (default), checkingLedOff. A failure leaves
// the composite state below working and enters testZrlSensorIdle again, then sendingCommandFailed.
class CTestZrlSensor::CStatechart {
public:
    using Test = CTestZrlSensor;
    using Leaf = FWK::CLeaf<Test>;
    using Composite = FWK::COrState<Test>;

    // The braces hold event handler, entry and exit. Only leaves carry onEvent.
    // terminationPrepared has no handler, so the table is not consulted there and later events
    // change nothing.
    explicit CStatechart(Test* owner)
        : working(owner, &root, {}), terminationPrepared(owner, &root, &root, {}),
          testZrlSensorIdle(owner, &working, {nullptr, &Test::enterTestZrlSensorIdle}),
          switchingLedOn(owner, &working, {nullptr, &Test::enterSwitchingLedOn}),
          testRunning(owner, &working, {nullptr, &Test::enterTestRunning}),
          switchingLedOff(owner, &working, {nullptr, &Test::enterSwitchingLedOff}),
          idle(owner, &testZrlSensorIdle, &root, {&Test::onEvent}),
          sendingCommandFailed(owner, &testZrlSensorIdle, &root, {&Test::onEvent, &Test::enterSendingCommandFailed}),
          settingLed(owner, &switchingLedOn, {nullptr, &Test::enterSettingLed}),
          checkingLedOn(owner, &switchingLedOn, {nullptr, &Test::enterCheckingLedOn}),
          settingLedRunning(owner, &settingLed, &root, {&Test::onEvent}),
          settingLedStopping(owner, &settingLed, &root, {&Test::onEvent}),
          checkingLedOnRunning(owner, &checkingLedOn, &root, {&Test::onEvent}),
          checkingLedOnStopping(owner, &checkingLedOn, &root, {&Test::onEvent}),
          gettingXYData(owner, &testRunning, &root, {&Test::onEvent, &Test::enterGettingXYData}),
          waiting(owner, &testRunning, &root, {&Test::onEvent, &Test::enterWaiting, &Test::exitWaiting}),
          waitForCmdExecution(owner, &testRunning, &root, {&Test::onEvent, &Test::enterWaitForCmdExecution}),
          resettingLed(owner, &switchingLedOff, &root, {&Test::onEvent, &Test::enterResettingLed}),
          checkingLedOff(owner, &switchingLedOff, &root, {&Test::onEvent, &Test::enterCheckingLedOff})
    {
        // A transition may name a composite state and relies on these defaults to reach a leaf: a
        // start targets switchingLedOn and settles in settingLedRunning by way of settingLed.
        root.setDefault(&working);
        working.setDefault(&testZrlSensorIdle);
        testZrlSensorIdle.setDefault(&idle);
        switchingLedOn.setDefault(&settingLed);
        settingLed.setDefault(&settingLedRunning);
        checkingLedOn.setDefault(&checkingLedOnRunning);
        testRunning.setDefault(&gettingXYData);
        switchingLedOff.setDefault(&resettingLed);
    }

    // Members are initialised in the order declared. Each parent stands before its children, and
    // the table stands after the states whose addresses it holds, so keep this order when adding a
    // state.
    FWK::CRootState root;
    Composite working;
    Leaf terminationPrepared;
    Composite testZrlSensorIdle;
    Composite switchingLedOn;
    Composite testRunning;
    Composite switchingLedOff;
    Leaf idle;
    Leaf sendingCommandFailed;
    Composite settingLed;
    Composite checkingLedOn;
    Leaf settingLedRunning;     // settingLed_running
    Leaf settingLedStopping;    // settingLed_stopping
    Leaf checkingLedOnRunning;  // checkingLedOn > running
    Leaf checkingLedOnStopping; // checkingLedOn > stopping
    Leaf gettingXYData;
    Leaf waiting;
    Leaf waitForCmdExecution;
    Leaf resettingLed;
    Leaf checkingLedOff;

    // The leaves' rows before those of the states around them. A failure fails the composite
    // state below working, so that its entry runs again where it is re-entered.
    const FWK::CTransition<Test> table[26] = {
        // The pending switch is done: now the LED goes off.
        {&settingLedStopping, kDone, nullptr, &Test::startLedOff, &switchingLedOff},
        {&settingLedRunning, kStop, nullptr, nullptr, &settingLedStopping},
        {&settingLed, kDone, nullptr, &Test::queryLed, &checkingLedOnRunning},
        {&checkingLedOnStopping, kLedIsOn, nullptr, &Test::startLedOff, &switchingLedOff},
        {&checkingLedOnRunning, kStop, nullptr, nullptr, &checkingLedOnStopping},
        {&checkingLedOn, kLedIsOn, &Test::isLedOn, nullptr, &testRunning},
        // The attempts go on.
        {&checkingLedOn, kLedIsOn, nullptr, &Test::switchLedOn, &settingLedRunning},
        {&switchingLedOn, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&switchingLedOn, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&gettingXYData, kXyData, nullptr, &Test::evaluateReading, &waiting},
        // The reading on its way is awaited.
        {&gettingXYData, kStop, nullptr, nullptr, &waitForCmdExecution},
        {&waiting, FwEvent::kTimeoutEventId, &Test::isXyPauseTimeout, &Test::requestXy, &gettingXYData},
        {&waiting, kStop, nullptr, &Test::startLedOff, &switchingLedOff},
        // The reading is not evaluated.
        {&waitForCmdExecution, kXyData, nullptr, &Test::startLedOff, &switchingLedOff},
        {&testRunning, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&testRunning, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&resettingLed, kDone, nullptr, &Test::queryLed, &checkingLedOff},
        {&checkingLedOff, kLedIsOn, &Test::isLedOff, &Test::reportDone, &idle},
        {&checkingLedOff, kLedIsOn, nullptr, &Test::switchLedOff, &resettingLed},
        {&switchingLedOff, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&switchingLedOff, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&testZrlSensorIdle, kStart, nullptr, nullptr, &switchingLedOn},
        // A stop before any start: the command ends at once; the state stays.
        {&testZrlSensorIdle, kStop, nullptr, &Test::reportDone},
        {&testZrlSensorIdle, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&testZrlSensorIdle, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&working, evASLDoPrepareTerminate::kId, nullptr, nullptr, &terminationPrepared},
    };

private:
    static constexpr std::int32_t kDone = evASLCommandDone::kId;
    static constexpr std::int32_t kFailed = evASLCommandFailed::kId;
    // This is a request that timed out and ends the test as failed. The end of the pause between
    // readings arrives as FwEvent::kTimeoutEventId instead and leads to the next reading.
    static constexpr std::int32_t kTimeout = evASLCommandTimeout::kId;
    static constexpr std::int32_t kStart = evASLDoStart::kId;
    // A stop does not cut off an outstanding request. In settingLed and checkingLedOn it moves to
    // the stopping leaf, in gettingXYData to waitForCmdExecution, and the LED goes off when the
    // answer arrives. In waiting no request is outstanding, so the LED goes off at once. In
    // switchingLedOff no row takes it, so a second stop has no effect there.
    static constexpr std::int32_t kStop = evASLDoStopTestZrlSensor::kId;
    // In both LED checks the guarded row must stay ahead of the unguarded one for the same event.
    // The other way round, an LED reported on would be switched on again until the attempts ran
    // out.
    static constexpr std::int32_t kLedIsOn = evASLLedIsOn::kId;
    static constexpr std::int32_t kXyData = evASLxyDataIs::kId;
};

CTestZrlSensor::CTestZrlSensor(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer), m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(thread != nullptr);
    setRootState(&m_statechart->root);
}

CTestZrlSensor::~CTestZrlSensor()
{
    // A test destroyed while it waits leaves no pause behind.
    if (m_statechart->root.getActiveLeaf() == &m_statechart->waiting) {
        exitWaiting();
    }
    // Members are destroyed before base classes, so FwReactive would be left with a pointer into a
    // destroyed chart if the root were not taken back here.
    setRootState(nullptr);
}

CTestZrlSensor::State CTestZrlSensor::getState() const
{
    const CStatechart& chart = *m_statechart;
    // The idle leaf is not listed because it is the fallback below. A new leaf needs a pair here,
    // or it would be reported as idle.
    const std::pair<const FwState*, State> leaves[] = {
        {&chart.sendingCommandFailed, State::sendingCommandFailed},
        {&chart.settingLedRunning, State::settingLedRunning},
        {&chart.settingLedStopping, State::settingLedStopping},
        {&chart.checkingLedOnRunning, State::checkingLedOnRunning},
        {&chart.checkingLedOnStopping, State::checkingLedOnStopping},
        {&chart.gettingXYData, State::gettingXYData},
        {&chart.waiting, State::waiting},
        {&chart.waitForCmdExecution, State::waitForCmdExecution},
        {&chart.resettingLed, State::resettingLed},
        {&chart.checkingLedOff, State::checkingLedOff},
        {&chart.terminationPrepared, State::terminationPrepared},
    };
    const FwState* active = chart.root.getActiveLeaf();
    return FWK::valueOfLeaf(active, leaves, State::idle);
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
    // Call this before startTest(): once the LED is being switched on, the event posted below
    // would count as the answer to that request and move the test on too early.
    setRequester(requester);
    setExecutor(executor);
    // Dropped by the idle state: the command stays running until the test ends.
    post(new evASLCommandDone);
}

void CTestZrlSensor::startTest()
{
    // Set at the call, not when the event is handled. A start that no state takes therefore still
    // makes the next announced reading restart the sums.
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
    // Counts only in settingLed and resettingLed, where it means that the LED request has been
    // carried out; the other states have no row for it.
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

std::int32_t CTestZrlSensor::onEvent(std::int32_t eventId)
{
    // Composite states have rows too, so a leaf without its own row for an event uses that of a
    // state around it: a failed request in gettingXYData is taken by the row of testRunning.
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

bool CTestZrlSensor::isXyPauseTimeout() const
{
    // The cast is unchecked and holds only because the guard is used in a row for
    // FwEvent::kTimeoutEventId.
    return static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kXyPauseTimeoutId;
}

bool CTestZrlSensor::isLedOn() const
{
    // Valid only while an evASLLedIsOn event is being handled; isLedOff() depends on the same
    // condition. Use both only as guards of kLedIsOn rows.
    return static_cast<evASLLedIsOn*>(getCurrentEvent())->on;
}

// ---- Entries and exits ----

void CTestZrlSensor::enterTestZrlSensorIdle()
{
    sensorTrace("testZrlSensorIdle");
}

void CTestZrlSensor::enterSendingCommandFailed()
{
    sensorTrace("CTestZrlSensorFailed");
    // Reporting sits in the entry, so the failure rows of the table need no action of their own.
    // The state belongs to testZrlSensorIdle, so a new start is accepted from here.
    reportFailure();
}

void CTestZrlSensor::enterSwitchingLedOn()
{
    sensorTrace("switchingLedOn");
    // Further attempts go back to settingLedRunning without leaving switchingLedOn, so this entry
    // does not run again and the counter keeps rising across them.
    m_ledAttempts = 0;
    switchLed(true);
}

void CTestZrlSensor::enterSettingLed()
{
    sensorTrace("settingLed");
}

void CTestZrlSensor::enterCheckingLedOn()
{
    sensorTrace("checkingLedOn");
}

void CTestZrlSensor::enterTestRunning()
{
    sensorTrace("testRunning");
    TCSI_ASSERT(m_xyRequest != nullptr);
    // The old first reading and result are cleared before the first request goes out. Later
    // readings are requested by the transition from waiting, which stays inside testRunning and so
    // keeps the sums.
    m_xyRequest->resetFirstReading();
    resetResult();
    requestXy();
}

void CTestZrlSensor::enterGettingXYData()
{
    sensorTrace("gettingXYData");
}

void CTestZrlSensor::enterWaiting()
{
    sensorTrace("waiting");
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(m_xyDataTime), kXyPauseTimeoutId, this);
}

void CTestZrlSensor::exitWaiting()
{
    // As the exit action this also runs when a stop or the preparation of termination ends the
    // pause early, so the timeout cannot fire into a later state.
    FwReactive::getThread()->unscheduleTimeout(kXyPauseTimeoutId, this);
}

void CTestZrlSensor::enterWaitForCmdExecution()
{
    sensorTrace("waitForCmdExecution");
}

void CTestZrlSensor::enterSwitchingLedOff()
{
    // Unlike the entry of switchingLedOn this sends nothing: the transitions into this state carry
    // startLedOff as their action. A new transition into it needs that action as well.
    sensorTrace("switchingLedOff");
}

void CTestZrlSensor::enterResettingLed()
{
    sensorTrace("resettingLed");
}

void CTestZrlSensor::enterCheckingLedOff()
{
    sensorTrace("checkingLedOff");
}

// ---- Actions ----

void CTestZrlSensor::evaluateReading()
{
    const auto* reading = static_cast<evASLxyDataIs*>(getCurrentEvent());
    // The sums and the direction must be updated first, because announce() compares them with the
    // values published last.
    evaluate(reading->x, reading->y);
    announce();
}

void CTestZrlSensor::startLedOff()
{
    m_ledAttempts = 0;
    switchLed(false);
}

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
    // Counter values 0 to 4 send a request, which makes five attempts; the sixth call finds 5 and
    // fails the test.
    if (m_ledAttempts < kLedAttemptLimit) {
        // The wanted level is set through a static function, not passed with the command, so it
        // has to be set before the command runs.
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
    // Posted rather than handled here, since this code runs inside an entry or a transition
    // action. The event is handled in the state reached afterwards, whose composite leads to
    // sendingCommandFailed.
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
    // The requester doubles as the mark of a running command. It is cleared at the end, so a
    // command reports its outcome once.
    if (requester == nullptr) {
        return;
    }
    if (done) {
        requester->onCommandDone();
    } else {
        requester->onCommandFailed();
    }
    // Called while requester and executor are still set; they are cleared only afterwards.
    finish();
    setRequester(nullptr);
    setExecutor(nullptr);
}

void CTestZrlSensor::resetResult()
{
    m_xSum = 0.0;
    m_ySum = 0.0;
    m_beta = 0.0;
    // Null differs from any number, so the next announcement publishes all three values even if
    // they are 0 again.
    m_lastX.setNull();
    m_lastY.setNull();
    m_lastDirection.setNull();
    sendResponse();
}

void CTestZrlSensor::sendResponse()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    // Without a manager or a bus the message is skipped and the test goes on.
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
    // Rotates the scaled reading by the mounting angle and reverses the Y axis. With angle 0 and
    // both resolutions 1, a reading of 3 and 4 gives dX = 3 and dY = -4.
    const double dX = std::cos(a) * x - std::sin(a) * y;
    const double dY = -(std::sin(a) * x + std::cos(a) * y);
    m_xSum += dX;
    m_ySum += dY;
    // The direction is that of this reading alone, not of the sums. With dX = 1 and dY = -1 the
    // arc tangent is -45, which becomes 315; dX = -1 and dY = 1 give 180 - 45 = 135, and dX = -1
    // and dY = -1 give 180 + 45 = 225.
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
    // Checked after adding, so the reading that reaches the limit is lost with the sums: 9999 plus
    // 1 leaves both at 0. The direction just calculated is kept.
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
    // Leaving here keeps m_firstResultPending set, so the restart happens at the first reading
    // that arrives while reporting is enabled. The sums still grow in the meantime.
    if (!m_reportingEnabled) {
        return;
    }
    if (m_firstResultPending) {
        // The sums of this reading are discarded.
        m_firstResultPending = false;
        // This also clears the direction and the values published last, so the first announcement
        // of a run is 0 for both positions and the direction.
        resetResult();
        sendResponse();
    }
    // Only the announced value is truncated; the sums keep their fractions. A sum going from 2.4
    // to 2.9 publishes nothing new, and 3.1 then publishes 3.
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
    // Compared as the full double, although a float is published, so even a tiny change of
    // direction is sent.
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
    // Passing this object as requester brings the answer back through the callbacks above, which
    // turn it into an event.
    m_runner->execute(command, this);
}

void CTestZrlSensor::post(FwEvent* event)
{
    // Callbacks and operations go through here instead of changing the state themselves, so
    // transitions run only when the thread dispatches the event.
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
