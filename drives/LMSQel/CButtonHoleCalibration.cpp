/*
 * Searches, for channels A and B of the length sensor, a low sensitivity at which a feed stroke
 * still changes the counter by at least 16. Bus commands, condition results and feed reports
 * arrive as callbacks that queue events; the state handlers do the work. A run passes from idle
 * through the condition check and the feed range into running, where calibrating, delay and
 * evaluate repeat until m_done or m_failed is set. Success stores the corrected values; failure is
 * answered after a pause. setRelations must come before initialize.
 */
#include "drives/LMSQel/CButtonHoleCalibration.h"

#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/CLengthMeasurementSystem.h"
#include "drives/LMSQel/CSensitivityAdjust.h"
#include "drives/LMSQel/LmsTrace.h"
#include "framework/MMU/PooledClass.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <string>
#include <utility>

namespace LMSQel {

// The calibration's events, each from a pool of 8 of its own, queued to the calibration.
#define LMS_CALIBRATION_EVENT(Name, Id)                                                                                \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        Name() : FwEvent(kId) {}                                                                                       \
    };
// The state handlers tell events apart by these ids alone and then cast to the event's class, so
// each id must stay unique, including those of the three classes written out below.
LMS_CALIBRATION_EVENT(evLMSQelConditionNotValid, 22201)
LMS_CALIBRATION_EVENT(evLMSQelConditionsValid, 22202)
LMS_CALIBRATION_EVENT(evLMSQelCheckPreconditions, 22203)
LMS_CALIBRATION_EVENT(evLMSQelCalibrationCanceled, 22205)
LMS_CALIBRATION_EVENT(evLMSOnMoveDone, 22209)
#undef LMS_CALIBRATION_EVENT

class evLMSQelStepperRangeIs : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 22204;
    evLMSQelStepperRangeIs(std::int32_t lower, std::int32_t upper) : FwEvent(kId), lower(lower), upper(upper) {}
    std::int32_t lower;
    std::int32_t upper;
};

// Holds the mode change's token until it is freed, which confirms the change.
class evTerminateCalibration : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 22206;
    explicit evTerminateCalibration(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(std::move(token)) {}
    SYMI::CConfirmationTokenPtr token;
};

// The bus's answer to the unsubscription (see NOTE 1).
class evLMSQelUnregistered : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 22207;
    explicit evLMSQelUnregistered(bool unsubscribed) : FwEvent(kId), unsubscribed(unsubscribed) {}
    bool unsubscribed;
};

MMU_DEFINE_POOLED_CLASS(evLMSQelConditionNotValid, 8)
MMU_DEFINE_POOLED_CLASS(evLMSQelConditionsValid, 8)
MMU_DEFINE_POOLED_CLASS(evLMSQelCheckPreconditions, 8)
MMU_DEFINE_POOLED_CLASS(evLMSQelStepperRangeIs, 8)
MMU_DEFINE_POOLED_CLASS(evLMSQelCalibrationCanceled, 8)
MMU_DEFINE_POOLED_CLASS(evTerminateCalibration, 8)
MMU_DEFINE_POOLED_CLASS(evLMSQelUnregistered, 8)
MMU_DEFINE_POOLED_CLASS(evLMSOnMoveDone, 8)

using Calibration = CButtonHoleCalibration;

// A state that knows its name.
template <class Owner>
class CButtonHoleCalibrationState : public FWK::CLeaf<Owner> {
public:
    CButtonHoleCalibrationState(const char* name, Owner* owner, FwState* parent, FwComponentState* root,
                                FWK::CStateActions<Owner> actions)
        : FWK::CLeaf<Owner>(owner, parent, root, actions), m_name(name)
    {
    }
    // The pointer is kept, not the text, so a name must outlive its state; the constructor of the
    // calibration passes string literals.
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

class CButtonHoleCalibration_ROOT : public FWK::CRootState {};

class CButtonHoleCalibration_running : public FWK::COrState<Calibration> {
public:
    // The composite state has no event handler of its own (nullptr); its entry action resets a
    // run, whichever child becomes active.
    CButtonHoleCalibration_running(Calibration* owner, FwState* parent)
        : COrState(owner, parent, {nullptr, &Calibration::enterRunning})
    {
    }
};

namespace {

// Used in three places: a sweep ends above it, a fine search fails above it, and a corrected
// result is capped at it.
constexpr std::uint32_t kSensitivityLimit = 220;
constexpr std::uint32_t kLeastSensitivity = 10;
// One sweep tries 20, 40 and so on up to 240, the first value above 220. That is 12 strokes, so a
// sensor that stays silent fails the run after 5 * 12 = 60 strokes.
constexpr std::uint32_t kSweepLimit = 5;
// The least counter difference between the start of a stroke and the end of its delay that counts
// as a signal.
constexpr std::uint32_t kSignalCounts = 16;

} // namespace

CButtonHoleCalibration::CButtonHoleCalibration(FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CButtonHoleCalibration"),
      m_root(std::make_unique<CButtonHoleCalibration_ROOT>())
{
    FwComponentState* root = m_root.get();
    const auto leaf = [this, root](const char* name, FwState* parent, FWK::CStateActions<Calibration> actions) {
        return std::make_unique<State>(name, this, parent, root, actions);
    };
    m_idle = leaf("idle", root, {&Calibration::onIdle, &Calibration::enterIdle});
    m_started = leaf("started", root, {&Calibration::onStarted, &Calibration::enterStarted});
    m_conditionsValid = leaf("ConditionsValid", root, {&Calibration::onConditionsValid});
    // running has to exist before its children, which take its pointer as their parent.
    // ROOT_calibrating hangs below the root instead, so going there leaves running.
    m_running = std::make_unique<CButtonHoleCalibration_running>(this, root);
    m_waitForFFYInitialization =
        leaf("waitForFFYInitialization", m_running.get(),
             {&Calibration::onWaitForFFYInitialization, &Calibration::enterWaitForFFYInitialization,
              &Calibration::exitWaitForFFYInitialization});
    m_calibrating = leaf("calibrating", m_running.get(),
                         {&Calibration::onCalibrating, &Calibration::enterCalibrating, &Calibration::exitCalibrating});
    m_delay =
        leaf("delay", m_running.get(), {&Calibration::onDelay, &Calibration::enterDelay, &Calibration::exitDelay});
    m_doneState = leaf("done", m_running.get(), {nullptr, &Calibration::enterDone});
    m_failedState = leaf("failed", m_running.get(), {nullptr, &Calibration::enterFailed});
    m_rootCalibrating =
        leaf("ROOT_calibrating", root,
             {&Calibration::onRootCalibrating, &Calibration::enterRootCalibrating, &Calibration::exitRootCalibrating});
    m_waitForTerminate = leaf("waitForTerminate", root, {&Calibration::onWaitForTerminate});
    m_root->setDefault(m_idle.get());
    m_running->setDefault(m_waitForFFYInitialization.get());
    setRootState(m_root.get());
}

CButtonHoleCalibration::~CButtonHoleCalibration()
{
    leaveBusOnDestruction();
    // The base class is destroyed after the members, m_root among them, so its pointer to the root
    // state is cleared first.
    setRootState(nullptr);
}

void CButtonHoleCalibration::setRelations(CLMSQelConfiguration* configuration, CSensitivityAdjust* sensitivity)
{
    m_configuration = configuration;
    m_sensitivity = sensitivity;
}

void CButtonHoleCalibration::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    // Both relations are needed from here on: entering idle already asks the configuration for the
    // filter setting and may use the sensitivity object.
    TCSI_ASSERT(m_configuration != nullptr && m_sensitivity != nullptr);
    g_trace.line(TCSI::kTraceInfo, "CButtonHoleCalibration initialize");
    TCSI_ASSERT(startBehavior());
    // Reports a failure but does not end initialize: later steps still run, so several failures
    // can be reported in one call, and each step has to cope with what an earlier one did not
    // deliver, as value_or(0) does below.
    const auto fail = [&token](const std::string& why) {
        g_trace.line(TCSI::kTraceError, "CButtonHoleCalibration: " + why);
        if (!token.isNull()) {
            token->reportFailure();
        }
    };
    setAccepted(MSBI::CMsgSrcCommand::kId, true);
    MSBI::IMsgBusMGR* bus = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    if (bus != nullptr && bus->getMsgBus() != nullptr) {
        subscribe(0);
    } else {
        fail("no message bus to take the service commands from");
    }
    if (!m_configuration->load()) {
        fail("the configuration cannot be loaded");
    }
    const std::optional<std::int32_t> sensitivityA = m_configuration->getSensitivityA();
    const std::optional<std::int32_t> sensitivityB = m_configuration->getSensitivityB();
    if (!sensitivityA || !sensitivityB) {
        fail("a calibrated sensitivity has no value");
    }
    // The stored sensitivities serve as the first values of the two parameters below; enterRunning
    // sets both sweeps back to 0 for each run.
    m_sweepA = static_cast<std::uint32_t>(sensitivityA.value_or(0));
    m_sweepB = static_cast<std::uint32_t>(sensitivityB.value_or(0));
    m_counter = CLengthMeasurementSystem::findCounterPoint();
    if (m_counter == nullptr || !m_counter->check() || !m_counter->open()) {
        fail(std::string("the counter ") + CLengthMeasurementSystem::kCounterPoint + " is missing or cannot be opened");
        // A point that failed its check or could not be opened is dropped as well, so signalTest
        // has one null test for all these cases and lets a later run fail.
        m_counter = nullptr;
    }
    m_maximumA = m_sensitivity->getMaxSensitivity();
    m_parameterA = PARI::ParameterPtr(new PARI::CParameter(
        kChannelAParameter, PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(m_sweepA))),
        PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})), PARI::VariantPtr(new PARI::CVariant(m_maximumA))));
    m_maximumB = m_sensitivity->getMaxSensitivity();
    m_parameterB = PARI::ParameterPtr(new PARI::CParameter(
        kChannelBParameter, PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(m_sweepB))),
        PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})), PARI::VariantPtr(new PARI::CVariant(m_maximumB))));
}

void CButtonHoleCalibration::terminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evTerminateCalibration(token));
}

void CButtonHoleCalibration::post(FwEvent* event)
{
    if (!FwReactive::send(event)) {
        TCSI::assertionFailed("CButtonHoleCalibration", __LINE__);
    }
}

// --- inputs --------------------------------------------------------------------------------------

void CButtonHoleCalibration::dispatchMsg(const MSBI::IMsg& message)
{
    message.accept(*this);
}

void CButtonHoleCalibration::onMsgHandlerUnsubscribed(bool unsubscribed)
{
    post(new evLMSQelUnregistered(unsubscribed));
}

void CButtonHoleCalibration::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message)
{
    // The command is queued in whatever state the machine is, and the state decides its effect: a
    // start acts in idle, a stop in started and ConditionsValid. The other states leave these
    // events unconsumed.
    switch (message.getCommand()) {
    case MSBI::CMsgSrcCommand::eStart:
        post(new evLMSQelCheckPreconditions());
        break;
    case MSBI::CMsgSrcCommand::eStop:
        post(new evLMSQelCalibrationCanceled());
        break;
    default:
        g_trace.line(TCSI::kTraceError, "does not know how to handle this command )");
        break;
    }
}

void CButtonHoleCalibration::onInterrupt()
{
    post(new evLMSOnMoveDone());
}

void CButtonHoleCalibration::onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message)
{
    // The name is compared first, so a result for another condition set does not use up the owed
    // answer. A result that this object did not ask for posts nothing.
    if (message->getConditionName() != kConditionSet || !m_owedAnswers.take(kConditionSet)) {
        return;
    }
    if (message->isOk()) {
        post(new evLMSQelConditionsValid());
    } else {
        post(new evLMSQelConditionNotValid());
    }
}

void CButtonHoleCalibration::onMsgFFYWorkFeedStateChanged(FFYI::CMsgFFYWorkFeedStateChanged*)
{
    // The reported position is not looked at: any report counts as the end of a stroke. It has an
    // effect only in calibrating; during the delay, for instance, a further report is left
    // unconsumed.
    post(new evLMSOnMoveDone());
}

// --- helpers -------------------------------------------------------------------------------------

void CButtonHoleCalibration::go(FwState* target)
{
    FWK::changeState(m_root.get(), target);
}

void CButtonHoleCalibration::schedule(std::int32_t id, std::int32_t delayMs)
{
    FwReactive::getThread()->scheduleTimeout(delayMs, id, this);
}

void CButtonHoleCalibration::unschedule(std::int32_t id)
{
    FwReactive::getThread()->unscheduleTimeout(id, this);
}

bool CButtonHoleCalibration::isTimeout(std::int32_t eventId, std::int32_t timeoutId) const
{
    // The event id is tested first because only a timeout event may be cast to FwTimeoutEvent. The
    // second test tells the timers of this object apart.
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == timeoutId;
}

void CButtonHoleCalibration::respond(std::int32_t response)
{
    auto* message = new MSBI::CMsgSrcResponse(response);
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus == nullptr) {
        g_trace.line(TCSI::kTraceError, "CButtonHoleCalibration: no message bus for the test's response");
        // Without a bus nobody receives the new message, so it is let go here by taking and giving
        // back one reference.
        message->addRef();
        message->release();
        return;
    }
    bus->sendMsg(message);
}

bool CButtonHoleCalibration::signalTest()
{
    std::int32_t value = 0;
    if (m_counter == nullptr || !m_counter->read(value)) {
        // See NOTE 2.
        g_trace.line(TCSI::kTraceError, "CButtonHoleCalibration: the counter cannot be read");
        m_failed = true;
        return false;
    }
    const auto count = static_cast<std::uint32_t>(value);
    // Called twice per stroke: enterCalibrating takes the starting count and ignores the result,
    // evaluate gets the change since then. An unchanged counter is no signal.
    if (count == m_lastCount) {
        return false;
    }
    // The smaller count is taken from the larger, so the direction of the movement does not
    // matter. From 1000 to 984 the difference is 16 and gives a signal; from 1000 to 990 it is 10
    // and gives none, but 990 is still remembered as the last count.
    const std::uint32_t difference = count > m_lastCount ? count - m_lastCount : m_lastCount - count;
    m_lastCount = count;
    return difference >= kSignalCounts;
}

void CButtonHoleCalibration::requestFeedRange()
{
    const MMU::CRcPtr<FFYI::CMsgFFYWorkFeedStateChanged> last = FFYI::CMsgFFYWorkFeedStateChanged::getLast();
    if (last.isNull()) {
        // See NOTE 2.
        g_trace.line(TCSI::kTraceError, "CButtonHoleCalibration: the fabric feed has reported no range");
        respond(MSBI::CMsgSrcResponse::eTestFailed);
        go(m_idle.get());
        return;
    }
    // The range travels as an event, so it is handled by ConditionsValid after the present
    // dispatch. Both ends carry the same origin, which cancels out when the handler subtracts
    // them.
    post(new evLMSQelStepperRangeIs(last->getWorkFeedMinSteps() + last->getWorkFeedMappingStepOrg(),
                                    last->getWorkFeedMaxSteps() + last->getWorkFeedMappingStepOrg()));
}

// The completion transitions of running, tried after every step inside it.
void CButtonHoleCalibration::afterRunningStep()
{
    // The states done and failed are passed through within one dispatch: entering them sets a
    // flag, and this method then leaves running. It must therefore follow each transition inside
    // running, after the entry actions have run. On success idle is entered first, which switches
    // an enabled filter off, and only then is the feed recalibrated and the result stored and
    // answered.
    if (m_done) {
        go(m_idle.get());
        CMsgFFYCalibrateSender::send(0);
        storeResult();
    } else if (m_failed) {
        go(m_rootCalibrating.get());
    }
}

// --- transitions ---------------------------------------------------------------------------------

std::int32_t CButtonHoleCalibration::onRoot(std::int32_t eventId)
{
    // A mode change ends the calibration from every state (see NOTE 1).
    if (eventId != evTerminateCalibration::kId) {
        return kNotConsumed;
    }
    // The state changes before the unsubscription, because waitForTerminate is the one state that
    // consumes the bus's answer.
    go(m_waitForTerminate.get());
    if (isSubscribed()) {
        unsubscribe();
    } else {
        // Not being subscribed, the object will get no answer from the bus; it posts one itself,
        // so that both cases end through the same event.
        post(new evLMSQelUnregistered(false));
    }
    return kConsumed;
}

std::int32_t CButtonHoleCalibration::onIdle(std::int32_t eventId)
{
    if (eventId != evLMSQelCheckPreconditions::kId) {
        return onRoot(eventId);
    }
    // The counterpart is enterIdle, which disables the filter again on whichever path a run
    // returns to idle.
    if (m_configuration->getFilterCircuitEnable()) {
        m_sensitivity->enableFilter();
    }
    go(m_started.get());
    return kConsumed;
}

std::int32_t CButtonHoleCalibration::onStarted(std::int32_t eventId)
{
    switch (eventId) {
    case evLMSQelConditionsValid::kId:
        // The state is entered before the range is requested: without a range requestFeedRange
        // goes back to idle itself, and a transition made afterwards would undo that.
        go(m_conditionsValid.get());
        requestFeedRange();
        return kConsumed;
    case evLMSQelConditionNotValid::kId:
        go(m_idle.get());
        return kConsumed;
    case evLMSQelCalibrationCanceled::kId:
        respond(MSBI::CMsgSrcResponse::eTestFailed);
        go(m_idle.get());
        return kConsumed;
    default:
        return onRoot(eventId);
    }
}

std::int32_t CButtonHoleCalibration::onConditionsValid(std::int32_t eventId)
{
    switch (eventId) {
    case evLMSQelStepperRangeIs::kId: {
        const auto* range = static_cast<const evLMSQelStepperRangeIs*>(getCurrentEvent());
        // With a range from -280 to 320 the width is 600 and the strokes go to -300 and +300. An
        // odd width loses the half step in the integer division.
        m_feedRange = range->upper - range->lower;
        m_moveDistance = m_feedRange / 2;
        respond(MSBI::CMsgSrcResponse::eTestRunning);
        go(m_running.get());
        return kConsumed;
    }
    case evLMSQelCalibrationCanceled::kId:
        respond(MSBI::CMsgSrcResponse::eTestFailed);
        go(m_idle.get());
        return kConsumed;
    default:
        return onRoot(eventId);
    }
}

std::int32_t CButtonHoleCalibration::onWaitForFFYInitialization(std::int32_t eventId)
{
    // The feed's calibration is waited for by time alone. A report from the feed does not end this
    // state, since evLMSOnMoveDone is passed to onRoot and left unconsumed there.
    if (!isTimeout(eventId, kFeedInitTimeoutId)) {
        return onRoot(eventId);
    }
    CMsgFFYMoveToPositionStepsSender::send(0, 1);
    go(m_calibrating.get());
    // Needed here too: entering calibrating reads the counter, and a failed read has already set
    // m_failed.
    afterRunningStep();
    return kConsumed;
}

std::int32_t CButtonHoleCalibration::onCalibrating(std::int32_t eventId)
{
    if (eventId == evLMSOnMoveDone::kId) {
        // Leaving calibrating cancels the move timer, so a stroke that was reported in time cannot
        // fail later through its old timeout.
        go(m_delay.get());
    } else if (isTimeout(eventId, kMoveTimeoutId)) {
        g_trace.line(TCSI::kTraceError, "FFY motion failed");
        go(m_failedState.get());
    } else {
        return onRoot(eventId);
    }
    afterRunningStep();
    return kConsumed;
}

std::int32_t CButtonHoleCalibration::onDelay(std::int32_t eventId)
{
    if (!isTimeout(eventId, kDelayTimeoutId)) {
        return onRoot(eventId);
    }
    // evaluate returns true only at the end of the whole search. On false calibrating is entered
    // again with the state and values that evaluate left behind, and m_failed, if it was set,
    // takes effect in afterRunningStep.
    go(evaluate() ? m_doneState.get() : m_calibrating.get());
    afterRunningStep();
    return kConsumed;
}

std::int32_t CButtonHoleCalibration::onRootCalibrating(std::int32_t eventId)
{
    // A failed run stays here until the timer expires and only then answers and returns to idle; a
    // start command received meanwhile is not consumed.
    if (!isTimeout(eventId, kFailedTimeoutId)) {
        return onRoot(eventId);
    }
    respond(MSBI::CMsgSrcResponse::eTestFailed);
    go(m_idle.get());
    return kConsumed;
}

std::int32_t CButtonHoleCalibration::onWaitForTerminate(std::int32_t eventId)
{
    // This state does not hand events on to onRoot, so a second mode change cannot start another
    // unsubscription.
    if (eventId == evTerminateCalibration::kId) {
        return kConsumed; // ending already
    }
    if (eventId != evLMSQelUnregistered::kId) {
        return kNotConsumed;
    }
    if (!static_cast<const evLMSQelUnregistered*>(getCurrentEvent())->unsubscribed) {
        g_trace.line(TCSI::kTraceWarning,
                     "CButtonHoleCalibration: the bus did not know the calibration; it ends anyway");
    }
    // The thread deletes the calibration once this dispatch is over.
    setReachedTerminate();
    return kConsumed;
}

// --- entry and exit actions ----------------------------------------------------------------------

void CButtonHoleCalibration::enterIdle()
{
    if (m_configuration->getFilterCircuitEnable()) {
        m_sensitivity->disableFilter();
    }
}

void CButtonHoleCalibration::enterStarted()
{
    // The answer is noted as owed before the question is sent, so that it is expected however soon
    // it arrives.
    m_owedAnswers.owe(kConditionSet);
    CMsgCCVCheckConditionSetSender::send(std::string(kConditionSet), false);
}

void CButtonHoleCalibration::enterRunning()
{
    // The flags of the previous run are still set at this point. Without the reset the first
    // afterRunningStep would end the new run at once.
    m_done = false;
    m_failed = false;
    enterCalibrationState(eCS_InitSensitivity);
    m_sweepA = 0;
    m_sweepB = 0;
    g_trace.line(TCSI::kTraceInfo, "Value for Signal A : 0");
    g_trace.line(TCSI::kTraceInfo, "Value for Signal B : 0");
    m_sensitivity->setSensitivityA(0);
    m_sensitivity->setSensitivityB(0);
    // The feed is calibrated while both sensitivities are 0; the search raises them after the
    // waiting time that the default child state starts.
    CMsgFFYCalibrateSender::send(0);
    m_direction = false;
    m_sweeps = 0;
}

void CButtonHoleCalibration::enterWaitForFFYInitialization()
{
    schedule(kFeedInitTimeoutId, kFeedInitTimeoutMs);
}

void CButtonHoleCalibration::exitWaitForFFYInitialization()
{
    unschedule(kFeedInitTimeoutId);
}

void CButtonHoleCalibration::enterCalibrating()
{
    // Each entry changes the sensitivity by one step before the stroke, so evaluate judges the
    // value set here. In the initial phase both channels rise together; afterwards one channel
    // moves while the other keeps its value.
    switch (m_calibrationState) {
    case eCS_InitSensitivity:
        m_sweepA += 20;
        m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_sweepA));
        m_sweepB += 20;
        m_sensitivity->setSensitivityB(static_cast<std::int32_t>(m_sweepB));
        break;
    case eCS_CoraseAdjustA:
        m_thresholdA -= 5;
        m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_thresholdA));
        break;
    case eCS_FineAdjustA:
        m_thresholdA += 1;
        m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_thresholdA));
        break;
    case eCS_CoraseAdjustB:
        m_thresholdB -= 5;
        m_sensitivity->setSensitivityB(static_cast<std::int32_t>(m_thresholdB));
        break;
    case eCS_FineAdjustB:
        m_thresholdB += 1;
        m_sensitivity->setSensitivityB(static_cast<std::int32_t>(m_thresholdB));
        break;
    }
    // The count has to be taken before the stroke starts, or part of the movement would be missing
    // from the difference that evaluate sees.
    signalTest(); // only takes the counter's present value
    // The sign alternates with each entry: with a distance of 300 the targets are -300, +300, -300
    // and so on, starting negative because enterRunning clears m_direction.
    CMsgFFYMoveToPositionStepsSender::send(m_direction ? m_moveDistance : -m_moveDistance, 1);
    m_direction = !m_direction;
    schedule(kMoveTimeoutId, kMoveTimeoutMs);
}

void CButtonHoleCalibration::exitCalibrating()
{
    unschedule(kMoveTimeoutId);
}

void CButtonHoleCalibration::enterDelay()
{
    schedule(kDelayTimeoutId, kDelayTimeoutMs);
}

void CButtonHoleCalibration::exitDelay()
{
    unschedule(kDelayTimeoutId);
}

void CButtonHoleCalibration::enterDone()
{
    m_done = true;
    CMsgFFYMoveToPositionStepsSender::send(0, 1);
}

void CButtonHoleCalibration::enterFailed()
{
    m_failed = true;
}

void CButtonHoleCalibration::enterRootCalibrating()
{
    schedule(kFailedTimeoutId, kFailedTimeoutMs);
}

void CButtonHoleCalibration::exitRootCalibrating()
{
    unschedule(kFailedTimeoutId);
}

// --- evaluation and result -----------------------------------------------------------------------

bool CButtonHoleCalibration::evaluate()
{
    const bool signal = signalTest();
    // Example: silence at 20 and 40 and a signal at 60 set both sweeps and thresholds to 70. A is
    // lowered to 65, 60 and so on; silent at 40, it is raised to 41 and 42 until 43 gives a
    // signal. A then returns to 70 while B goes through the same two phases from 70. B's signal in
    // its fine phase ends the search.
    switch (m_calibrationState) {
    case eCS_InitSensitivity:
        if (signal) {
            m_sweepA += 10;
            m_sweepB += 10;
            m_thresholdA = m_sweepA;
            m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_thresholdA));
            m_thresholdB = m_sweepB;
            m_sensitivity->setSensitivityB(static_cast<std::int32_t>(m_thresholdB));
            enterCalibrationState(eCS_CoraseAdjustA);
        } else if (m_sweepA > kSensitivityLimit) {
            // Both sweeps restart at 0, so the next entry to calibrating tries 20 again.
            m_sweeps += 1;
            m_sweepA = 0;
            m_sweepB = 0;
            if (m_sweeps >= kSweepLimit) {
                g_trace.line(TCSI::kTraceError, "no LMS Signal detected");
                m_failed = true;
            }
        }
        break;
    case eCS_CoraseAdjustA:
        coarseStep(signal, m_thresholdA, eCS_FineAdjustA, "A");
        break;
    case eCS_FineAdjustA:
        if (signal) {
            // A goes back to its starting value from the sweep, so that B is searched under the
            // same conditions as A was; m_thresholdA keeps the result found for A.
            m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_sweepA));
            enterCalibrationState(eCS_CoraseAdjustB);
        } else {
            failAboveLimit(m_thresholdA, "A");
        }
        break;
    case eCS_CoraseAdjustB:
        coarseStep(signal, m_thresholdB, eCS_FineAdjustB, "B");
        break;
    case eCS_FineAdjustB:
        if (signal) {
            // Channel A was held at its sweep value during B's search and now gets its own result
            // back.
            m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_thresholdA));
            g_trace.line(TCSI::kTraceInfo, "calibration succeeded");
            return true;
        }
        failAboveLimit(m_thresholdB, "B");
        break;
    }
    return false;
}

void CButtonHoleCalibration::enterCalibrationState(ECalibrationState state)
{
    // Indexed by the state's numeric value, so the names must follow the order of the enumeration.
    static constexpr const char* kNames[] = {"eCS_InitSensitivity", "eCS_CoraseAdjustA", "eCS_FineAdjustA",
                                             "eCS_CoraseAdjustB", "eCS_FineAdjustB"};
    m_calibrationState = state;
    g_trace.line(TCSI::kTraceInfo, std::string("calibrationState set to ") + kNames[state]);
}

// A channel lowered in steps of 5: once it registers nothing it is raised in steps of 1; one that
// still registers below 10 fails.
void CButtonHoleCalibration::coarseStep(bool signal, std::uint32_t threshold, ECalibrationState fine,
                                        const char* channel)
{
    // The threshold is a multiple of 5 here and starts from at least 30, as the sweep's steps of
    // 20 get 10 added. With a signal at 10 the search goes on to 5, where either outcome ends the
    // phase, so the unsigned value never passes below 0.
    if (!signal) {
        enterCalibrationState(fine);
    } else if (threshold < kLeastSensitivity) {
        g_trace.line(TCSI::kTraceError, std::string("Sensitivity of channel ") + channel + " is to low");
        m_failed = true;
    }
}

// A channel raised in steps of 1 that registers nothing above 220 fails.
void CButtonHoleCalibration::failAboveLimit(std::uint32_t threshold, const char* channel)
{
    // The comparison is strict: silence at 220 still leads to a try at 221, and silence there
    // fails the run.
    if (threshold > kSensitivityLimit) {
        g_trace.line(TCSI::kTraceError, std::string("Sensitivity of channel ") + channel + " is to high");
        m_failed = true;
    }
}

std::uint32_t CButtonHoleCalibration::corrected(std::uint32_t threshold, std::int32_t correction, const char* what)
{
    // An unsigned sum: a correction that takes the value below 0 also counts as 220 or more.
    if (threshold + static_cast<std::uint32_t>(correction) >= kSensitivityLimit) {
        // Examples: 43 with a correction of 10 gives 53; 215 with 5 reaches 220 and is capped; 43
        // with -50 wraps to 4294967289 and gives 220 too.
        return kSensitivityLimit;
    }
    g_trace.line(TCSI::kTraceInfo, std::string("increase ") + what + " by Offset" + std::to_string(correction));
    return threshold + static_cast<std::uint32_t>(correction);
}

void CButtonHoleCalibration::storeResult()
{
    const std::int32_t correction = m_configuration->getCalibrationCorrection();
    m_thresholdA = corrected(m_thresholdA, correction, "finalSensitivityA");
    m_sensitivity->setSensitivityA(static_cast<std::int32_t>(m_thresholdA));
    m_thresholdB = corrected(m_thresholdB, correction, "finalSensitivityB");
    m_sensitivity->setSensitivityB(static_cast<std::int32_t>(m_thresholdB));
    g_trace.line(TCSI::kTraceInfo, "calibration done: values (A, B)" + std::to_string(m_thresholdA) + ", " +
                                       std::to_string(m_thresholdB));
    const auto a = static_cast<std::int32_t>(m_thresholdA);
    const auto b = static_cast<std::int32_t>(m_thresholdB);
    // The configuration object takes the new values before it is written, because storeObject
    // saves the object as it stands.
    m_configuration->storeSensitivityA(a);
    m_configuration->storeSensitivityB(b);
    m_configuration->storeCalibrated(true);

    bool stored = false;
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        PLAI::CAccessSynch synch;
        persistence->storeObject(*m_configuration, &synch);
        // The result is asked for only after the wait, which holds up this thread. Without a
        // persistence manager stored stays false and the run is answered as failed.
        synch.wait();
        stored = synch.isSuccess();
    }
    if (!stored) {
        // See NOTE 2.
        g_trace.line(TCSI::kTraceError, "LMS Adjustment-Values not stored");
        respond(MSBI::CMsgSrcResponse::eTestFailed);
        return;
    }
    // The parameters change and are announced only once the values are stored. After a failed
    // store they keep their previous defaults, although the sensor already works with the new
    // sensitivities.
    m_parameterA->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(a)));
    m_parameterB->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(b)));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(m_parameterA));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(m_parameterB));
    respond(MSBI::CMsgSrcResponse::eTestPassed);
}

const char* CButtonHoleCalibration::getActiveStateName() const
{
    // The cast relies on the constructor, which makes all leaves of this machine as State. With no
    // active leaf the name is empty.
    const auto* leaf = static_cast<const State*>(m_root->getActiveLeaf());
    return leaf != nullptr ? leaf->name() : "";
}

} // namespace LMSQel

// NOTE 1: a mode change ends the calibration in whatever state it is, not only in idle: a running
// calibration left behind would go on moving the feed without an owner. It leaves the bus and ends
// once the bus has answered; an answer of false (the bus did not know it) ends it too, with a
// Warning, instead of leaving it waiting for ever.
//
// NOTE 2: the counter point, the fabric feed's range and the store of the result depend on the
// machine's state and files, not on this code: a missing counter or a failed read makes the run
// fail (eTestFailed after the usual second), a missing feed range and a failed store answer
// eTestFailed at once, each with an Error trace, instead of stopping the process.
