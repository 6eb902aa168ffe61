#include "machine/ASL/CSewWithZrl.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CStartMeasurement.h"
#include "machine/ASL/CStopMeasurement.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace ASL {

namespace {

constexpr const char* kOneShotWindow = "ASL_OneShot";
constexpr const char* kNeedleStopBottom = "USC_NeedleStopBottom";
constexpr const char* kNeedleStopTop = "USC_NeedleStopTop";
constexpr const char* kBigWindow = "USCT_BigWindow";
constexpr std::uint32_t kPositioningSpeed = 100;

void traceInfo(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

// The name each leaf traces on entry.
const char* entryText(CSewWithZrl::State state)
{
    using State = CSewWithZrl::State;
    switch (state) {
    case State::zrlSewingIdle: return "sewingStartStitch: zrlSewingIdle";
    case State::sewingStartStitches: return "sewingStartStitch: sewingStartStitches";
    case State::startStitchStopping: return "sewingStartStitch: stopping";
    case State::startingMeasurement: return "startingMeasurement";
    case State::sewingActive: return "sewingActive";
    case State::sewingPassive: return "sewingPassive";
    case State::stopping: return "stopping";
    case State::sewingSecuringStitches: return "sewingSecuringStitches";
    case State::positioningNeedle: return "positioningNeedle";
    case State::waitingForStopMeasurementExecution: return "waitingForStopMeasurementExecution";
    case State::disablingSecurityCircuit: return "disablingSecurityCircuit";
    case State::zrlSewingCancelled: return "ZRLSewingCancelled";
    case State::terminationPrepared: return nullptr;
    }
    return nullptr;
}

const char* resultName(std::uint8_t result)
{
    switch (result) {
    case CSewWithZrl::eStopDone: return "Done";
    case CSewWithZrl::eStopFailed: return "Failed";
    default: return "Timeout";
    }
}

} // namespace

CSewWithZrl::CSewWithZrl(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer)
{
    TCSI_ASSERT(thread != nullptr);
}

void CSewWithZrl::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRL_SWITCH_OFF_TIME", m_switchOffTime);
    SERI::addSimple(context, "ZRL_NUMBER_OF_SECURING_STITCHES", m_numberOfSecuringStitches);
    SERI::addSimple(context, "ZRL_SEW_SECURING_STITCH_SPEED", m_securingStitchSpeed);
}

// ---- Operations ----

bool CSewWithZrl::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CSewWithZrl::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CSewWithZrl::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    traceInfo("CSewWithZrl: execute");
    setRequester(requester);
    setExecutor(executor);
    m_presserFootUp = false;
    m_mainDriveBlocked = false;
    m_stopResult = eStopNone;
    if (!sensorData().getStitchLength().has_value()) {
        // A sew order can be built by a script or on the PC link before any stitch length was
        // set: without one there is nothing to regulate to.
        g_trace.line(TCSI::kTraceError, "CSewWithZrl: no stitch length set, the sewing order fails");
        getRequester()->onCommandFailed();
        finish();
        return;
    }
    sensorData().reset();
    post(new evASLDoStart);
}

void CSewWithZrl::stopSewing()
{
    post(new evASLStopSewing);
}

void CSewWithZrl::stopWithPresserFootUp()
{
    m_presserFootUp = true;
    stopSewing();
}

void CSewWithZrl::setSecuringStitches(bool enabled)
{
    if (!enabled) {
        m_remainingSecuringStitches = 0;
        return;
    }
    m_remainingSecuringStitches = m_numberOfSecuringStitches;
    post(new evASLSetSecuringStitches);
}

// ---- Callbacks ----

void CSewWithZrl::onCommandDone()
{
    post(new evASLCommandDone);
}

void CSewWithZrl::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CSewWithZrl::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CSewWithZrl::onFabricNotMoved()
{
    post(new evASLFabricNotMoved);
}

void CSewWithZrl::onModeIs(char mode)
{
    post(new evASLModeIs(mode));
}

void CSewWithZrl::onApplicationStarted()
{
    TCSI_ASSERT(false && "a sewing run starts no application");
}

void CSewWithZrl::onPageSizeIs(std::uint8_t)
{
    TCSI_ASSERT(false && "a sewing run asks for no page size");
}

void CSewWithZrl::onStreamReceived()
{
    post(new evASLCommandDone);
}

void CSewWithZrl::onReaderTimeout()
{
    traceInfo("onReaderTimeout");
    post(new evASLCommandTimeout);
}

void CSewWithZrl::onMsgUMSResult(UMSI::CMsgUMSResult* message)
{
    const std::int32_t state = message->getState();
    const std::int32_t reason = message->getReason();
    if (state == 0) {
        post(new evASLOnRunToPositionDone);
        return;
    }
    if (state == 1) {
        return;
    }
    if (state != -1 || reason < UMSI::eUMSError_None || reason > UMSI::eUMSError_Exception) {
        g_trace.line(TCSI::kTraceError, "onMsgUMSResult: unexpected State " + std::to_string(state) + " Reason " +
                                            std::to_string(reason) + " ignored");
        return;
    }
    const char* text = nullptr;
    switch (reason) {
    case UMSI::eUMSError_Blocking: text = "onMsgUMSResult: eUMSError_Blocking"; break;
    case UMSI::eUMSError_Current: text = "onMsgUMSResult: eUMSError_Current"; break;
    case UMSI::eUMSError_Startdisabled: text = "onMsgUMSResult: eUMSError_Startdisabled"; break;
    case UMSI::eUMSError_Exception: text = "onMsgUMSResult: eUMSError_Exception"; break;
    default: return; // none, replaced, upper-shaft safety
    }
    traceInfo(text);
    m_mainDriveBlocked = true;
    post(new evASLMainDriveBlocked);
}

void CSewWithZrl::onTimeout(MSGI::CMsgTimer*)
{
    post(new evASLTimeElapsed);
}

// ---- Statechart ----

void CSewWithZrl::enterRootDefault()
{
    enterIdle();
}

bool CSewWithZrl::inSewingStartStitch() const
{
    return m_state == State::zrlSewingIdle || m_state == State::sewingStartStitches ||
           m_state == State::startStitchStopping;
}

bool CSewWithZrl::inZrlSewing() const
{
    return m_state == State::startingMeasurement || m_state == State::sewingActive ||
           m_state == State::sewingPassive || m_state == State::stopping;
}

bool CSewWithZrl::inZrlStoppingSewing() const
{
    return m_state == State::sewingSecuringStitches || m_state == State::positioningNeedle ||
           m_state == State::waitingForStopMeasurementExecution || m_state == State::disablingSecurityCircuit;
}

std::int32_t CSewWithZrl::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    // A leaf's own transitions first, then those of its enclosing states.
    std::int32_t result = dispatchLeaf(eventId);
    if (result == kNotConsumed && inZrlSewing()) {
        result = dispatchZrlSewing(eventId);
    }
    if (result == kNotConsumed && inZrlStoppingSewing()) {
        // Internal: the stop measurement's answer while the shaft is still moved.
        result = keepStopAnswer(eventId, "zrlStoppingSewing");
    }
    if (result == kNotConsumed && eventId == evASLDoPrepareTerminate::kId) {
        leaveLeaf();
        m_state = State::terminationPrepared;
        result = kConsumed;
    }
    return result;
}

std::int32_t CSewWithZrl::dispatchLeaf(std::int32_t eventId)
{
    switch (m_state) {
    case State::zrlSewingIdle: return dispatchIdle(eventId);
    case State::sewingStartStitches: return dispatchStartStitches(eventId);
    case State::startStitchStopping: return dispatchStartStitchStopping(eventId);
    case State::startingMeasurement: return dispatchStartingMeasurement(eventId);
    case State::sewingActive:
    case State::sewingPassive: return dispatchSewing(eventId);
    case State::stopping: return dispatchStoppingShaft(eventId, "stopping");
    case State::sewingSecuringStitches: return dispatchSecuringStitches(eventId);
    case State::positioningNeedle:
        if (eventId != evASLOnRunToPositionDone::kId && eventId != evASLMainDriveBlocked::kId) {
            return kNotConsumed;
        }
        enterLeaf(State::waitingForStopMeasurementExecution);
        return kConsumed;
    case State::waitingForStopMeasurementExecution: return dispatchWaitingForStopMeasurement(eventId);
    case State::disablingSecurityCircuit:
        if (eventId != evASLOnRunToPositionDone::kId) {
            return kNotConsumed;
        }
        stoppedSewingWithZrl();
        return kConsumed;
    case State::zrlSewingCancelled: return dispatchStoppingShaft(eventId, "ZRLSewingCancelled");
    case State::terminationPrepared: return kNotConsumed;
    }
    return kNotConsumed;
}

std::int32_t CSewWithZrl::dispatchIdle(std::int32_t eventId)
{
    if (eventId != evASLDoStart::kId) {
        return kNotConsumed;
    }
    if (m_shotMode) {
        startStitch();
        enterLeaf(State::sewingStartStitches);
        return kConsumed;
    }
    // Continuous sewing starts at once; the sensor-data command sets the speed from then on.
    traceInfo("CMsgUMSPositionWindowReachedReceiver::unregisterWindow(myPositionWindow);");
    move("", true, 0, kPositioningSpeed);
    enterZrlSewing();
    return kConsumed;
}

std::int32_t CSewWithZrl::dispatchStartStitches(std::int32_t eventId)
{
    switch (eventId) {
    case evASLOnRunToPositionDone::kId:
        if (!checkRemainingSecuringStitches()) {
            return kNotConsumed; // the next start stitch is on its way
        }
        clearSecuringStitchRequest();
        enterZrlSewing();
        return kConsumed;
    case evASLMainDriveBlocked::kId:
        reportBlockedStart();
        return kConsumed;
    case evASLStopSewing::kId:
        doStop();
        enterLeaf(State::startStitchStopping);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSewWithZrl::dispatchStartStitchStopping(std::int32_t eventId)
{
    switch (eventId) {
    case evASLOnRunToPositionDone::kId:
        stoppedSewingWithZrl();
        return kConsumed;
    case evASLMainDriveBlocked::kId:
        reportBlockedStart();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSewWithZrl::dispatchStartingMeasurement(std::int32_t eventId)
{
    switch (eventId) {
    case evASLCommandDone::kId:
        sensorData().activate();
        runSensorData();
        enterLeaf(State::sewingActive);
        return kConsumed;
    case evASLStopSewing::kId:
        m_remainingSecuringStitches = 0;
        doStop();
        enterStopping();
        return kConsumed;
    case evASLMainDriveBlocked::kId:
        enterZrlStoppingSewing();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSewWithZrl::dispatchSewing(std::int32_t eventId)
{
    const bool active = m_state == State::sewingActive;
    switch (eventId) {
    case evASLCommandDone::kId:
        runSensorData();
        if (!active) {
            enterLeaf(State::sewingActive);
        }
        return kConsumed;
    case evASLFabricNotMoved::kId:
        // Within sewingPassive the switch-off timer keeps running.
        runSensorData();
        if (active) {
            enterLeaf(State::sewingPassive);
        }
        return kConsumed;
    case evASLTimeElapsed::kId:
        if (active) {
            return kNotConsumed;
        }
        traceInfo("switchOffTime");
        if (!m_mainDriveBlocked) {
            move(kNeedleStopTop, true, 0, kPositioningSpeed);
        }
        m_remainingSecuringStitches = 0;
        enterStopping();
        return kConsumed;
    case evASLStopSewing::kId:
        m_remainingSecuringStitches = 0;
        doStop();
        enterStopping();
        return kConsumed;
    case evASLSetSecuringStitches::kId:
        // The count stays: the stitches follow once the shaft stands.
        doStop();
        enterStopping();
        return kConsumed;
    case evASLMainDriveBlocked::kId:
        leaveSewingBlocked();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSewWithZrl::dispatchStoppingShaft(std::int32_t eventId, const char* stateName)
{
    if (eventId == evASLOnRunToPositionDone::kId) {
        enterZrlStoppingSewing();
        return kConsumed;
    }
    return keepStopAnswer(eventId, stateName);
}

std::int32_t CSewWithZrl::keepStopAnswer(std::int32_t eventId, const char* stateName)
{
    const std::uint8_t result = stopResultOf(eventId);
    if (result == eStopNone) {
        return kNotConsumed;
    }
    m_stopResult = result;
    traceInfo(std::string(stateName) + ": CStopMeasurement " + resultName(result));
    return kConsumed;
}

std::int32_t CSewWithZrl::dispatchSecuringStitches(std::int32_t eventId)
{
    switch (eventId) {
    case evASLOnRunToPositionDone::kId:
        if (!checkRemainingSecuringStitches()) {
            return kNotConsumed; // the next securing stitch is on its way
        }
        enterLeaf(State::positioningNeedle);
        return kConsumed;
    case evASLStopSewing::kId:
        enterLeaf(State::positioningNeedle);
        return kConsumed;
    case evASLMainDriveBlocked::kId:
        enterLeaf(State::waitingForStopMeasurementExecution);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSewWithZrl::dispatchWaitingForStopMeasurement(std::int32_t eventId)
{
    const std::uint8_t result = stopResultOf(eventId);
    if (result != eStopNone) {
        m_stopResult = result;
    } else if (eventId != evASLStopSewing::kId) {
        return kNotConsumed;
    }
    enterLeaf(State::disablingSecurityCircuit);
    return kConsumed;
}

std::int32_t CSewWithZrl::dispatchZrlSewing(std::int32_t eventId)
{
    // stopping takes these itself: they are the stop measurement's answer there.
    if (m_state == State::stopping ||
        (eventId != evASLCommandTimeout::kId && eventId != evASLCommandFailed::kId)) {
        return kNotConsumed;
    }
    enterCancelled();
    return kConsumed;
}

std::uint8_t CSewWithZrl::stopResultOf(std::int32_t eventId)
{
    switch (eventId) {
    case evASLCommandDone::kId: return eStopDone;
    case evASLCommandFailed::kId: return eStopFailed;
    case evASLCommandTimeout::kId: return eStopTimeout;
    default: return eStopNone;
    }
}

// ---- Entries and exits ----

void CSewWithZrl::leaveLeaf()
{
    if (m_state == State::sewingPassive) {
        stopTimer();
    }
}

void CSewWithZrl::enterLeaf(State state)
{
    leaveLeaf();
    m_state = state;
    if (const char* text = entryText(state)) {
        traceInfo(text);
    }
    switch (state) {
    case State::sewingPassive:
        startCyclicTimer(m_switchOffTime);
        break;
    case State::stopping:
        sensorData().deactivate();
        stopMeasurement();
        break;
    case State::positioningNeedle:
        doStop();
        break;
    case State::waitingForStopMeasurementExecution:
        clearSecuringStitchRequest();
        // The stop measurement may have answered already: leave at once then.
        if (m_stopResult != eStopNone) {
            post(new evASLStopSewing);
        }
        break;
    case State::disablingSecurityCircuit:
        move(kBigWindow, false, 0, kPositioningSpeed);
        break;
    case State::zrlSewingCancelled:
        doStop();
        sensorData().deactivate();
        stopMeasurement();
        break;
    default:
        break;
    }
}

void CSewWithZrl::enterIdle()
{
    enterLeaf(State::zrlSewingIdle);
}

void CSewWithZrl::enterZrlSewing()
{
    leaveLeaf();
    traceInfo("zrlSewing");
    TCSI_ASSERT(m_startMeasurement != nullptr);
    runner().execute(m_startMeasurement, this);
    enterLeaf(State::startingMeasurement);
}

void CSewWithZrl::enterZrlStoppingSewing()
{
    leaveLeaf();
    traceInfo("State: zrlStoppingSewing");
    if (m_mainDriveBlocked || checkRemainingSecuringStitches()) {
        enterLeaf(State::waitingForStopMeasurementExecution);
        return;
    }
    // checkRemainingSecuringStitches has just asked for a securing stitch.
    enterLeaf(State::sewingSecuringStitches);
}

void CSewWithZrl::enterCancelled()
{
    enterLeaf(State::zrlSewingCancelled);
}

void CSewWithZrl::enterStopping()
{
    enterLeaf(State::stopping);
}

void CSewWithZrl::leaveSewingBlocked()
{
    leaveLeaf();
    sensorData().deactivate();
    stopMeasurement();
    enterZrlStoppingSewing();
}

// ---- Actions ----

void CSewWithZrl::move(const char* windowName, bool softStop, std::uint32_t rotations, std::uint32_t speed)
{
    UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(windowName, softStop, UMSI::eUMSDirection_Forth,
                                                               rotations, speed);
}

void CSewWithZrl::oneShot()
{
    move(kOneShotWindow, true, 1, m_securingStitchSpeed);
}

void CSewWithZrl::doStop()
{
    if (m_mainDriveBlocked) {
        return;
    }
    const PARI::ParameterConstPtr needleStop = PARI::CMsgPARParameterChanged::getParameter(kNeedleStopPositionIsUpId);
    if (!needleStop.isNull() && PARI::CParameter::hasValue(needleStop, PARI::CParameter::eTemporaryLayer, true)) {
        const PARI::VariantConstPtr value = needleStop->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value->isScalar()) {
            m_needleStopDown = !value->getBool();
        }
    }
    if (m_presserFootUp) {
        move(kNeedleStopTop, true, 1, kPositioningSpeed);
        traceInfo(">>> doStop: presserFootPositionIsUp");
    } else if (m_needleStopDown) {
        move(kNeedleStopBottom, true, 1, kPositioningSpeed);
        traceInfo(">>> doStop: needleStopPositionIsDown");
    } else {
        move(kNeedleStopTop, true, 1, kPositioningSpeed);
        traceInfo(">>> doStop: needleStopPositionIsUp");
    }
}

void CSewWithZrl::startStitch()
{
    oneShot();
    if (m_remainingSecuringStitches > 0) {
        --m_remainingSecuringStitches;
    }
}

bool CSewWithZrl::checkRemainingSecuringStitches()
{
    traceInfo("checkRemainingSecuringStitches");
    if (m_remainingSecuringStitches == 0) {
        return true;
    }
    oneShot();
    --m_remainingSecuringStitches;
    return false;
}

void CSewWithZrl::clearSecuringStitchRequest()
{
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kInsertSecuringStitchesId, false);
    m_remainingSecuringStitches = 0;
}

void CSewWithZrl::stopMeasurement()
{
    traceInfo("StopMeasurement");
    runner().deleteLastCommands();
    m_stopResult = eStopNone;
    TCSI_ASSERT(m_stopMeasurement != nullptr);
    runner().execute(m_stopMeasurement, this);
}

void CSewWithZrl::runSensorData()
{
    runner().execute(&sensorData(), this);
}

void CSewWithZrl::stoppedSewingWithZrl()
{
    switch (m_stopResult) {
    case eStopNone:
        traceInfo("stoppedSewingWithZrl in SewingStartStitch");
        getRequester()->onCommandDone();
        break;
    case eStopDone:
        traceInfo("stoppedSewingWithZrl CommandDone");
        getRequester()->onCommandDone();
        break;
    case eStopFailed:
        g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CSewWithZrl failed.");
        getRequester()->onCommandFailed();
        break;
    case eStopTimeout:
        g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CSewWithZrl failed: Command Timeout.");
        getRequester()->onCommandTimeout();
        break;
    default:
        TCSI_ASSERT(false && "stop result outside 0 to 3");
    }
    finish();
    enterIdle();
}

void CSewWithZrl::reportBlockedStart()
{
    traceInfo("stoppedSewingWithZrl CommandDone");
    getRequester()->onCommandDone();
    finish();
    enterIdle();
}

void CSewWithZrl::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

CCommandRunner& CSewWithZrl::runner() const
{
    TCSI_ASSERT(m_runner != nullptr);
    return *m_runner;
}

CGetSensorData& CSewWithZrl::sensorData() const
{
    TCSI_ASSERT(m_sensorData != nullptr);
    return *m_sensorData;
}

} // namespace ASL

// NOTE 1: The drive answers every move order with CMsgUMSResult, and the run takes every answer
// whatever its Id: the run waits for one order at a time, and a speed request of the sensor-data
// command ends by being replaced (State -1, Reason 3), which the run ignores. A State other than 1, 0 or -1
// and a Reason outside 0 to 6 cannot come from the drive, but results can also be built from XML
// on the PC link: they are traced as an Error and ignored instead of stopping the machine.
