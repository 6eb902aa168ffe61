/*
 * Turns the turning of a sewing machine's main shaft into length changes, by reading a counter on
 * request and sending the difference. Messages and the timer come in on the handlers, which raise
 * local events; the state classes pass these on to the on..., enter... and exit... methods, and
 * those switch states and read the counter. m_lastCount is the state shared by these reads: a
 * successful read moves it on, so no movement is reported twice. setRelations and resolveRelations
 * have to run before doInitialize, which takes the counter's first value and range before it
 * activates the statechart.
 */
#include "drives/LMSQel/CLengthMeasurementSystem.h"

#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/CSensitivityAdjust.h"
#include "drives/LMSQel/LmsTrace.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <string>

namespace LMSQel {

using LMS = CLengthMeasurementSystem;

// Completes the type the header merely declares; the constructor and the destructor need it whole
// to make and delete m_root.
class CLengthMeasurementSystem_ROOT : public FWK::CRootState {};

// Names no handler of the owner, so unlike the other states it needs no friend access to the
// private methods.
class CLengthMeasurementSystem_Working : public FWK::COrState<LMS> {
public:
    CLengthMeasurementSystem_Working(LMS* owner, FwState* parent) : COrState(owner, parent, {}) {}
};

class CLengthMeasurementSystem_Idle : public FWK::CLeaf<LMS> {
public:
    CLengthMeasurementSystem_Idle(LMS* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&LMS::onIdle})
    {
    }
};

class CLengthMeasurementSystem_OnControl : public FWK::COrState<LMS> {
public:
    CLengthMeasurementSystem_OnControl(LMS* owner, FwState* parent)
        : COrState(owner, parent, {&LMS::onOnControl, &LMS::enterOnControl, &LMS::exitOnControl})
    {
    }
};

class CLengthMeasurementSystem_Measuring : public FWK::CLeaf<LMS> {
public:
    CLengthMeasurementSystem_Measuring(LMS* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&LMS::onMeasuring})
    {
    }
};

// A leaf beside Measuring under OnControl, so a window passed while the stop delay runs is still
// read by onOnControl.
class CLengthMeasurementSystem_waitEnd : public FWK::CLeaf<LMS> {
public:
    CLengthMeasurementSystem_waitEnd(LMS* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&LMS::onWaitEnd, &LMS::enterWaitEnd})
    {
    }
};

CLengthMeasurementSystem::CLengthMeasurementSystem(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CLengthMeasurementSystem_ROOT>())
{
    // Parents are made before their children, because each child takes its parent's pointer. The
    // defaults can be set once all of them exist, and together they lead from the root through
    // Working to Idle.
    m_working = std::make_unique<CLengthMeasurementSystem_Working>(this, m_root.get());
    m_idle = std::make_unique<CLengthMeasurementSystem_Idle>(this, m_working.get(), m_root.get());
    m_onControl = std::make_unique<CLengthMeasurementSystem_OnControl>(this, m_working.get());
    m_measuring = std::make_unique<CLengthMeasurementSystem_Measuring>(this, m_onControl.get(), m_root.get());
    m_waitEnd = std::make_unique<CLengthMeasurementSystem_waitEnd>(this, m_onControl.get(), m_root.get());
    m_root->setDefault(m_working.get());
    m_working->setDefault(m_idle.get());
    m_onControl->setDefault(m_measuring.get());
    setRootState(m_root.get());
}

CLengthMeasurementSystem::~CLengthMeasurementSystem()
{
    deactivate();
    stopTimer();
    // The states are members and die before the FwReactive base does, so the base must let go of
    // the root here or it would keep a pointer to a deleted state.
    setRootState(nullptr);
}

void CLengthMeasurementSystem::setRelations(CLengthMeasurementSystemMGR* manager, CLMSQelConfiguration* configuration,
                                            CSensitivityAdjust* sensitivity)
{
    m_manager = manager;
    m_configuration = configuration;
    m_sensitivity = sensitivity;
}

bool CLengthMeasurementSystem::startBehavior()
{
    return FwReactive::startBehavior();
}

IOPI::IDigitalInput* CLengthMeasurementSystem::findCounterPoint()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) {
        return nullptr;
    }
    // The second name is tried only when the first is not registered. A first point of the wrong
    // kind is not replaced by the second; the answer is then null.
    IOPI::IIOPoint* point = points->getIOPoint(kCounterPoint);
    if (point == nullptr) {
        point = points->getIOPoint(kCounterPointOther);
    }
    return IOPI::IDigitalInput::fromIOPoint(point);
}

bool CLengthMeasurementSystem::resolveRelations()
{
    // doInitialize relies on this result and fails its token when the pointer is still null, so
    // the caller may ignore the return value.
    m_counter = findCounterPoint();
    return m_counter != nullptr;
}

void CLengthMeasurementSystem::doInitialize(const SYMI::CConfirmationTokenPtr& token)
{
    g_trace.line(TCSI::kTraceInfo, "CLengthMeasurementSystem::doInitialize");
    if (!startBehavior()) {
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    if (m_counter == nullptr) {
        // The counter is machine data: without it the measurement cannot work (see NOTE 1).
        g_trace.line(TCSI::kTraceError, std::string("the counter ") + kCounterPoint + " (or " + kCounterPointOther +
                                            ") is missing or no digital input");
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    m_counter->check();
    m_counter->open();
    // The baseline for the first difference; whatever the counter showed before is never reported.
    m_counter->read(m_lastCount);
    // A range of 0 to 65535 gives a modulus of 65536 and a half of 32768. Both must be set before
    // a start can be handled, since with 0 a counter overflow would come out as a jump over nearly
    // the whole range.
    m_counterModulus = static_cast<std::int32_t>(m_counter->getRangeMax() - m_counter->getRangeMin() + 1);
    m_halfModulus = static_cast<std::uint32_t>(m_counterModulus) >> 1;
    activate();
    // The measurement counts as switched off until CMsgLMSActivate says otherwise. The clamp
    // inside needs the outputs' maximum, so CSensitivityAdjust must have been initialised by now.
    configureSensitivity(false);
    registerParameter(kLengthControlModeParameter, true);
}

// A calibrated value that is missing counts as 0. With a maximum of 1023, a calibrated 1000 and an
// offset of 50 give 1050, which is held at 1023; 20 with an offset of -50 is held at 0. While
// active the calibrated values go out without offset or clamp.
void CLengthMeasurementSystem::configureSensitivity(bool active)
{
    const std::int32_t a0 =
        m_sensitivity != nullptr && m_configuration != nullptr ? m_configuration->getSensitivityA().value_or(0) : 0;
    const std::int32_t b0 =
        m_sensitivity != nullptr && m_configuration != nullptr ? m_configuration->getSensitivityB().value_or(0) : 0;
    std::int32_t a = a0;
    std::int32_t b = b0;
    if (!active && m_sensitivity != nullptr) {
        const std::int32_t max = m_sensitivity->getMaxSensitivity();
        const std::int32_t offset = m_configuration->getOffset9mmCorrection();
        const auto clamp = [&](std::int32_t calibrated, const char* label) {
            std::int32_t value = calibrated + offset;
            if (value > max || value < 0) {
                value = value > max ? max : 0;
                g_trace.line(TCSI::kTraceError,
                             std::string(label) + "Range exceeded(" + std::to_string(value + offset) + ")");
            }
            return value;
        };
        a = clamp(a0, " sensitivitySignalA ");
        b = clamp(b0, " sensitivitySignalB ");
    }
    if (m_sensitivity != nullptr) {
        m_sensitivity->setSensitivityA(a);
        m_sensitivity->setSensitivityB(b);
    }
    g_trace.line(TCSI::kTraceInfo, "CLengthMeasurementSystem::configureSensitivity(A:" + std::to_string(a) +
                                       ", B:" + std::to_string(b) + ")");
    // This class receives the same message type too, but onMsgPARParameterChanged drops this one
    // by its id.
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(
        new PARI::CParameter(kLmsRequiredParameter, PARI::VariantPtr(new PARI::CVariant(active)))));
}

// The difference is taken backwards, folded into one turn of the counter and negated at the end.
// With modulus 65536, going from 65530 to 5 gives d = 65525, which folds to -11 and returns 11;
// going back from 5 to 65530 returns -11. A real movement of more than half the range between two
// reads would come out with the wrong sign.
std::int32_t CLengthMeasurementSystem::readPosition()
{
    std::int32_t value = 0;
    // m_lastCount stays as it was after a failed read, so the next good read includes the movement
    // missed here.
    if (m_counter == nullptr || !m_counter->read(value)) {
        // A failing sensor is hardware, not our bug: report no movement (see NOTE 2).
        g_trace.line(TCSI::kTraceError, "the length sensor's counter cannot be read");
        return 0;
    }
    std::int32_t d = m_lastCount - value;
    if (d == 0) {
        return 0;
    }
    m_lastCount = value;
    if (d < 0) {
        d += m_counterModulus;
    }
    if (d >= static_cast<std::int32_t>(m_halfModulus)) {
        d -= m_counterModulus;
    }
    return -d;
}

// Sends a message even when the change is 0, so a receiver gets an answer for every window pass
// while on control.
void CLengthMeasurementSystem::sendDelta()
{
    CMsgLMSValueChangedSender::send(readPosition());
}

// Defined here and not in the header, so it can be used in this source alone. The event type needs
// a default constructor.
template <class Event>
void CLengthMeasurementSystem::raise()
{
    Event event;
    consumeTrigger(&event);
}

void CLengthMeasurementSystem::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    // Other windows may be reported too, hence the name check; a report of being outside the
    // window raises nothing.
    if (message->isInWindow() && message->getWindowName() == kReadPositionWindow) {
        raise<toLMSOnReadPosition_CLengthMeasurementSystem_Event>();
    }
}

void CLengthMeasurementSystem::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    // Other drive states raise nothing; the start is taken from CMsgUMSImmediatelyBeforeStart,
    // which comes before the shaft turns.
    if (message->getState() == UMSI::eUMSDrive_AtRest) {
        raise<toLmsDriveStopped_CLengthMeasurementSystem_Event>();
    }
}

void CLengthMeasurementSystem::onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart*)
{
    // Raised before the confirmation, so that enterOnControl has taken its baseline before the
    // drive is allowed to move.
    raise<toLmsDriveStarted_CLengthMeasurementSystem_Event>();
    confirm();
}

void CLengthMeasurementSystem::onTimeout(MSGI::CMsgTimer*)
{
    raise<toTimer_CLengthMeasurementSystem_Event>();
}

void CLengthMeasurementSystem::onMsgLMSActivate(LMSI::CMsgLMSActivate* message)
{
    // Changes the sensitivities alone: the statechart follows the drive whether the measurement is
    // active or not.
    configureSensitivity(message->isActive());
}

void CLengthMeasurementSystem::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || parameter->getId() != kLengthControlModeParameter) {
        return;
    }
    const bool set = !parameter->isNull(PARI::CParameter::eTemporaryLayer, true);
    // The flag makes repeated messages harmless: the window is registered or unregistered only
    // when the parameter changes between set and null.
    if (!set && m_windowRegistered) {
        unregisterWindow(kReadPositionWindow);
        m_windowRegistered = false;
        g_trace.line(TCSI::kTraceInfo, "registerWindow made because SEW_LENGTH_CONTROL_MODE is NULL.");
    } else if (set && !m_windowRegistered) {
        registerWindow(kReadPositionWindow, 0);
        m_windowRegistered = true;
        g_trace.line(TCSI::kTraceInfo, "registerWindow made because SEW_LENGTH_CONTROL_MODE is set.");
    }
}

std::int32_t CLengthMeasurementSystem::onIdle(std::int32_t eventId)
{
    if (eventId != toLmsDriveStarted_CLengthMeasurementSystem_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_onControl.get());
    return kConsumed;
}

// Serves both leaves, which leave this event unconsumed. In Idle nobody takes it, so no length is
// sent there.
std::int32_t CLengthMeasurementSystem::onOnControl(std::int32_t eventId)
{
    if (eventId != toLMSOnReadPosition_CLengthMeasurementSystem_Event::kId) {
        return kNotConsumed;
    }
    sendDelta();
    return kConsumed;
}

std::int32_t CLengthMeasurementSystem::onMeasuring(std::int32_t eventId)
{
    if (eventId != toLmsDriveStopped_CLengthMeasurementSystem_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_waitEnd.get());
    return kConsumed;
}

std::int32_t CLengthMeasurementSystem::onWaitEnd(std::int32_t eventId)
{
    if (eventId == toLmsDriveStarted_CLengthMeasurementSystem_Event::kId) {
        // The drive runs again within the stop delay, so the delay must not end the measurement.
        stopTimer();
        FWK::changeState(m_root.get(), m_measuring.get());
        return kConsumed;
    }
    if (eventId == toTimer_CLengthMeasurementSystem_Event::kId) {
        // Leaving OnControl runs exitOnControl, which sends the last difference.
        FWK::changeState(m_root.get(), m_idle.get());
        return kConsumed;
    }
    return kNotConsumed;
}

void CLengthMeasurementSystem::enterOnControl()
{
    // What the counter moved while the measurement rested does not count.
    if (const std::int32_t d = readPosition(); d != 0) {
        g_trace.line(TCSI::kTraceInfo, "ValueChange since last Stop " + std::to_string(d));
    }
}

void CLengthMeasurementSystem::exitOnControl()
{
    // Covers the movement since the last window pass, including the run-out during the stop delay,
    // so the sent changes add up to the whole movement on control.
    sendDelta();
}

void CLengthMeasurementSystem::enterWaitEnd()
{
    // The configuration is outside input: the delay is held to 0 ... one minute, within what the
    // message timer can count.
    const std::int32_t delay = m_configuration != nullptr ? m_configuration->getStopDelayMs() : 0;
    // A configured -5 becomes 0 and 90000 becomes 60000. The clamp comes before the cast, which
    // would turn a negative delay into a huge one.
    startTimeout(static_cast<std::uint32_t>(delay < 0 ? 0 : (delay > kMaxStopDelayMs ? kMaxStopDelayMs : delay)));
}

// This and the two queries below compare the same active leaf with different states, so at most
// one of them is true.
bool CLengthMeasurementSystem::isIdle() const
{
    return m_root->getActiveLeaf() == m_idle.get();
}

bool CLengthMeasurementSystem::isMeasuring() const
{
    return m_root->getActiveLeaf() == m_measuring.get();
}

bool CLengthMeasurementSystem::isWaitingForEnd() const
{
    return m_root->getActiveLeaf() == m_waitEnd.get();
}

} // namespace LMSQel

// NOTE 1: the counter point comes from the emulator's machine data, which is outside input. A
// machine without it fails the initialisation step with an Error trace instead of stopping on
// the first read.
// NOTE 2: a failed read of an existing counter is a fault of the sensor's hardware; the
// measurement goes on and reports no change for that read.
