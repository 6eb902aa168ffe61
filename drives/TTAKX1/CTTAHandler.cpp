/*
 * Turns tension requests, state messages and calibration messages into stepper commands, and
 * finished commands back into reports. A request is kept as a tension, converted by applyTension
 * through the mapping and passed to moveTo, which holds it in the device range and queues a move.
 * onStepperCmdDone then takes over the reached position and either starts a pending second leg or
 * publishes the tension. Both directions share m_position, m_target and the state flags without a
 * lock, so they must run on one thread. configure has to succeed before a message can move the
 * stepper, and calibrate must have been called before moveTo or moveDirect queues a move.
 */
#include "drives/TTAKX1/CTTAHandler.h"

#include "drives/TTAKX1/CDeviceUnitRange.h"
#include "drives/TTAKX1/CTension2StepperLinearBend.h"
#include "drives/TTAKX1/CTension2StepperZB.h"
#include "drives/TTAKX1/TtaParameters.h"
#include "drives/TTAKX1/TtaTrace.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/UHD/CStepperCmdCalibrate.h"
#include "io/UHD/CStepperCmdComposite.h"
#include "io/UHD/CStepperCmdExecutorMove.h"
#include "io/UHD/CStepperCmdExecutorScript.h"
#include "io/UHD/CStepperCmdMove.h"
#include "io/UHD/CStepperCmdScript.h"
#include "io/UHD/StepperAxisConfig.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace TTAKX1 {

namespace {

// The value of a parameter as a tension: present, not empty, a number.
std::optional<double> tensionOf(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return std::nullopt;
    }
    return double(value->getFloat());
}

// A limit of a parameter, when it has a non-empty one.
PARI::VariantPtr limitCopy(const PARI::VariantConstPtr& limit)
{
    if (limit.isNull() || !PARI::CVariant::isScalarType(limit->getType())) {
        return PARI::VariantPtr();
    }
    // A fresh variant, because the limits arrive as const pointers and a new CParameter is given
    // mutable ones.
    return PARI::VariantPtr(new PARI::CVariant(limit->getFloat()));
}

} // namespace

std::unique_ptr<CTTAHandler::ITension2StepperPosition> CTTAHandler::createTension2StepperPosition(const char* typeName)
{
    // A string_view must not be built from a null pointer, so null becomes the empty name, which
    // matches neither type.
    const std::string_view name = typeName != nullptr ? typeName : "";
    if (name == "Tension2StepperLinearBend") {
        return std::make_unique<CTension2StepperLinearBend>();
    }
    if (name == "Tension2StepperZB") {
        return std::make_unique<CTension2StepperZB>();
    }
    return nullptr;
}

CTTAHandler::CTTAHandler(FwThread* thread)
    : m_deviceUnitRange(std::make_unique<CDeviceUnitRange>()), m_thread(thread),
      m_parameters(std::make_unique<PARI::CPublicParamSetPacker>(kParameterSetName)),
      m_scriptExecutor(std::make_unique<UHD::CStepperCmdExecutorScript>()),
      m_runner(std::make_unique<UHD::CStepperCmdRunner>(thread))
{
    m_runner->setCallback(this);
    m_parameters->addCallback(this);
    // onMsgPARChangeParameter does not look at the id of its message and relies on this
    // registration being for the thread tension alone.
    CMsgPARChangeParameterReceiver::registerParameter(kThreadTensionId, true);
    CMsgPARParameterChangedReceiver::registerParameter(kMinTensionId, true);
}

CTTAHandler::~CTTAHandler()
{
    // The commands borrow the executors and the position.
    m_runner.reset();
    m_parameters->removeCallback(this);
}

void CTTAHandler::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StepOffsetThreadTensionAdjustment", m_stepOffsetThreadTensionAdjustment);
    SERI::addSimple(context, "DefaultNoTensionPosition", m_defaultNoTensionPosition);
    // The range object exists since the constructor and is filled in place. The mapping is passed
    // by the address of its owning pointer, with this handler as the factory, so its type is
    // chosen in create.
    SERI::CComplexAttribute range("DeviceUnitRange", m_deviceUnitRange.get());
    context.addComplex(range);
    SERI::addSimple(context, "CalibrationSteps", m_calibrationSteps);
    SERI::addSimple(context, "StepPositionAfterCalibration", m_stepPositionAfterCalibration);
    SERI::addSimple(context, "CalibrateByScript", m_calibrateByScript);
    SERI::addSimple(context, "HysteresisOffset", m_hysteresisOffset);
    SERI::CComplexAttribute mapping("Tension2StepperPosition", &m_mapping, this);
    context.addComplex(mapping);
    SERI::CComplexAttribute strategies("StepperRampStrategies", &m_strategies, &SERI::CGlobalFactory::instance());
    context.addComplex(strategies);
}

SERI::IInputStreamer& CTTAHandler::readFrom(SERI::IInputStreamer& streamer)
{
    // Cleared first, so that a second read cannot combine new scalar values with the mapping or
    // strategies of the first.
    m_mapping.reset();
    m_strategies = MMU::CRcPtr<IOPI::CStepperRampStrategyRoot>();
    return SERI::IComplexType::readFrom(streamer);
}

std::unique_ptr<SERI::IComplexType> CTTAHandler::create(const char* typeName)
{
    std::unique_ptr<ITension2StepperPosition> mapping = createTension2StepperPosition(typeName);
    if (mapping == nullptr) {
        // The null test is repeated here because appending a null character pointer to a string is
        // undefined.
        traceError(std::string(kClassName) + ": no tension mapping of the type " +
                   (typeName != nullptr ? typeName : ""));
    }
    return mapping;
}

bool CTTAHandler::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this, kClassName)) {
        return false;
    }
    m_parameters->load();
    // The presence of the thread tension serves as the proof that the set was loaded.
    if (m_parameters->getParameter(kThreadTensionId).isNull()) {
        traceError(std::string("the parameter set ") + kParameterSetName + " could not be loaded");
        return false;
    }
    return configure();
}

bool CTTAHandler::configure()
{
    // Falls first, so that a failure below leaves the messages that move the stepper without
    // effect, even if an earlier configuration was valid.
    m_configured = false;
    if (!m_strategies.isNull()) {
        m_strategies->checkTree(); // a tree that fails is traced and emptied
    }
    m_default = UHD::findStrategy(m_strategies, "Default");
    m_calibrate = UHD::findStrategy(m_strategies, "Calibrate");
    if (m_default.isNull() || m_calibrate.isNull()) {
        traceError(std::string(kClassName) + ": the strategy Default or Calibrate is missing");
        return false;
    }
    m_executor = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepperName, false);
    m_configured = true;
    // The position goes out as null: the range and the state are known now, but no command has
    // reached a position yet.
    CMsgTTAStepperStateChangedSender::send(PARI::CNullableValue<std::int32_t>(), m_deviceUnitRange->getMin(),
                                           m_deviceUnitRange->getMax(), m_tensionState);
    return true;
}

void CTTAHandler::calibrate(SYMI::ISubSystemMGR::Token token)
{
    if (!m_configured) {
        return; // the token goes: nothing will run that could confirm it
    }
    if (!token.isNull()) {
        m_calibrateToken = token;
    }
    // The token stays across the abort: a dropped command never answers (see NOTE 1).
    m_runner->abortAll();
    // Belongs to a move that has just been dropped. Left set, it would make the end of the
    // calibration start a second leg in onStepperCmdDone.
    m_secondLegPending = false;
    // Set in advance to the position the calibration is to establish, so that comparisons in
    // moveTo no longer use a count from before it.
    m_position = m_stepPositionAfterCalibration;
    UHD::IStepperCmd* first = nullptr;
    UHD::IStepperCmd* second = nullptr;
    if (!m_calibrateByScript) {
        // Before the first calibration moveTo only records its target, so the second command of
        // this pair is what carries it out.
        first = new UHD::CStepperCmdCalibrate(nullptr, m_executor.get(), m_calibrate, m_stepPositionAfterCalibration,
                                              m_calibrationSteps, &m_position);
        second = new UHD::CStepperCmdMove(nullptr, m_executor.get(), m_default, m_target, &m_position);
    } else {
        // Here the positioning move comes first and the script second. The script's findings come
        // back through onMsgValue, and this composite contains no move to m_target.
        first = new UHD::CStepperCmdMove(nullptr, m_executor.get(), m_calibrate, m_stepPositionAfterCalibration,
                                         &m_position);
        second = new UHD::CStepperCmdScript(nullptr, m_scriptExecutor.get(), kCalibrationScript, &m_position);
    }
    m_runner->executeCmd(new UHD::CStepperCmdComposite(nullptr, first, second, m_thread));
    // Set when the composite is handed over, not when it ends: from here on moveTo and moveDirect
    // queue moves of their own.
    m_calibrated = true;
}

double CTTAHandler::minimumTension()
{
    // Read afresh on each call, so a changed minimum counts at once and there is no copy to keep
    // in step.
    return tensionOf(PARI::CMsgPARParameterChanged::getParameter(kMinTensionId)).value_or(0.0);
}

std::optional<std::int32_t> CTTAHandler::stepsOfTension(double tension, const char* cause)
{
    // The mapping is the handler's own configuration: without one nothing can work.
    TCSI_ASSERT(m_mapping != nullptr);
    std::int32_t steps = 0;
    // A tension of 1.5 is handed over as 15. When the mapping refuses, the callers skip the move
    // and m_target stays as it was.
    if (!m_mapping->toStepperPosition(tension * 10.0, steps)) {
        traceError(std::string("the tension ") + std::to_string(tension) + " " + cause +
                   " has no stepper position: no move");
        return std::nullopt;
    }
    return steps;
}

double CTTAHandler::applyTension()
{
    const double minimum = minimumTension();
    // m_requestedTension itself is not raised. With 1.0 requested and a minimum of 1.5 the result
    // is 1.5; when the minimum falls to 0.8, onMsgPARParameterChanged calls this again and the
    // result is 1.0. A NaN request compares false and gives the minimum.
    const double effective = m_requestedTension > minimum ? m_requestedTension : minimum;
    // The fixed states take precedence over the request, and no tension over the regulator. The
    // effective tension is returned all the same, so an empty change request is answered with it
    // while the stepper stands elsewhere.
    if (m_noTensionState) {
        moveTo(m_defaultNoTensionPosition, false);
    } else if (m_regulatorState) {
        if (const auto steps = stepsOfTension(1.0, "of the regulator")) {
            moveTo(*steps, false);
        }
    } else if (const auto steps = stepsOfTension(effective, "requested")) {
        moveTo(*steps, true);
    }
    return effective;
}

// Going up, or without hysteresis, one move leads to the target. Going down with hysteresis, the
// first leg passes below it and onStepperCmdDone sends the stepper up again, so that the target is
// approached from the same side in both directions.
void CTTAHandler::moveTo(std::int32_t target, bool hysteresis)
{
    // Stored before any return, because the closing move of calibrate and the second leg both read
    // it from the member.
    m_target = target;
    if (!m_calibrated) {
        return; // the calibration's final move goes there
    }
    m_deviceUnitRange->clamp(m_target);
    // With position 500, target 300 and offset 32 the first leg goes to 268. Its end sets the
    // position to 268 and calls moveTo(300, false), which finds the target above and queues a
    // plain move.
    if (m_target < m_position && hysteresis) {
        // The offset is configured and the range's bounds are parameters: held within 32 bits first.
        std::int32_t firstLeg = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{m_target} - m_hysteresisOffset, INT32_MIN, INT32_MAX));
        // Near the lower end the overshoot is shortened: with a range minimum of 280, the leg to
        // 268 becomes one to 280.
        m_deviceUnitRange->clamp(firstLeg);
        m_secondLegPending = true;
        queueMove(firstLeg);
        return;
    }
    // No command will finish and trigger the report, so the state is sent from here.
    if (m_target == m_position) {
        sendState();
        return;
    }
    m_secondLegPending = false;
    queueMove(m_target);
}

// Moves without hysteresis and leaves the tension state and m_requestedTension alone, so the next
// applyTension leads back to what they demand. Unlike moveTo, it clamps the target even before the
// calibration and then answers with the state.
void CTTAHandler::moveDirect(std::int32_t target)
{
    m_secondLegPending = false;
    m_target = target;
    m_deviceUnitRange->clamp(m_target);
    if (m_target == m_position || !m_calibrated) {
        sendState();
        return;
    }
    queueMove(m_target);
}

// Ordinary moves, both legs included, use the Default strategy. The executor is only borrowed, so
// it must outlive the queued command.
void CTTAHandler::queueMove(std::int32_t target)
{
    m_runner->executeCmd(new UHD::CStepperCmdMove(nullptr, m_executor.get(), m_default, target, &m_position));
}

void CTTAHandler::sendState()
{
    CMsgTTAStepperStateChangedSender::send(PARI::CNullableValue<std::int32_t>(m_position), m_deviceUnitRange->getMin(),
                                           m_deviceUnitRange->getMax(), m_tensionState);
}

// The announcement does not come back as a new request: onMsgPARParameterChanged reacts to the id
// of the minimum tension alone.
void CTTAHandler::publishTension(double tension)
{
    PARI::VariantPtr minimum;
    PARI::VariantPtr maximum;
    const PARI::ParameterConstPtr current = PARI::CMsgPARParameterChanged::getParameter(kThreadTensionId);
    // The message carries a whole new parameter object, so the known limits are copied into it.
    // Without a known parameter it goes out without limits.
    if (!current.isNull()) {
        minimum = limitCopy(current->getMinValue());
        maximum = limitCopy(current->getMaxValue());
    }
    PARI::ParameterPtr published(
        new PARI::CParameter(kThreadTensionId, PARI::VariantPtr(new PARI::CVariant(float(tension))), minimum, maximum));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(published));
}

PARI::ParameterConstPtr CTTAHandler::filterChange(const PARI::ParameterConstPtr& requested)
{
    if (requested.isNull() || requested->getId() != kThreadTensionId) {
        return requested;
    }
    const std::optional<double> tension = tensionOf(requested);
    if (!tension) {
        return requested;
    }
    // With a minimum of 0.8, a request for 0.5 leaves as 0.8 and one for 1.2 unchanged. The
    // request is const, so a new parameter with copied limits takes its place.
    const double raised = std::max(*tension, minimumTension());
    PARI::ParameterPtr replaced(
        new PARI::CParameter(kThreadTensionId, PARI::VariantPtr(new PARI::CVariant(float(raised))),
                             limitCopy(requested->getMinValue()), limitCopy(requested->getMaxValue())));
    return PARI::ParameterConstPtr(replaced);
}

void CTTAHandler::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    if (!m_configured) {
        return;
    }
    const std::optional<double> tension = tensionOf(message->getParameter());
    // A number is stored and moved to, and announcing it is left to onStepperCmdDone. A request
    // without a number acts as a question: the stored tension stays and the effective one is
    // published at once.
    if (tension) {
        m_requestedTension = *tension;
        applyTension();
        return;
    }
    publishTension(applyTension());
}

void CTTAHandler::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (m_configured && !parameter.isNull() && parameter->getId() == kMinTensionId) {
        applyTension();
    }
}

void CTTAHandler::onMsgTTASetTension(TTAI::CMsgTTASetTension* message)
{
    const std::int32_t state = message->getThreadTension();
    // Tested before anything changes, so a refused value leaves the flags, a pending leg and the
    // target alone. Standing ahead of the configuration check, it is traced on an unconfigured
    // handler too.
    if (state != kFollowParameter && state != kNoTension && state != kRegulator) {
        // From a script or the PC link: see NOTE 2.
        traceError("CMsgTTASetTension " + std::to_string(state) + " is no tension state: no move");
        return;
    }
    if (!m_configured) {
        return;
    }
    // Cleared here because moveTo leaves the flag as it is when the target is already reached or
    // the stepper is not calibrated.
    m_secondLegPending = false;
    m_tensionState = state;
    if (state == kFollowParameter) {
        m_noTensionState = false;
        m_regulatorState = false;
        applyTension();
    } else if (state == kNoTension) {
        m_noTensionState = true;
        moveTo(m_defaultNoTensionPosition, false);
    } else {
        m_regulatorState = true;
        if (const auto steps = stepsOfTension(1.0, "of the regulator")) {
            moveTo(*steps, false);
        }
    }
}

void CTTAHandler::onMsgTTASetNoTension(TTAI::CMsgTTASetNoTension*)
{
    if (!m_configured) {
        return;
    }
    // The flags and the reported state come before the move, since moveTo may send the state
    // immediately.
    m_noTensionState = true;
    m_regulatorState = false;
    m_secondLegPending = false;
    m_tensionState = kNoTension;
    moveTo(m_defaultNoTensionPosition, false);
}

void CTTAHandler::onMsgTTAResetNoTension(TTAI::CMsgTTAResetNoTension*)
{
    if (!m_configured) {
        return;
    }
    m_noTensionState = false;
    m_regulatorState = false;
    m_secondLegPending = false;
    m_tensionState = kFollowParameter;
    // Requests that arrived while the tension was open were still stored, so this goes to the
    // latest one.
    applyTension();
}

void CTTAHandler::onMsgTTAStepperMoveToPosition(TTAI::CMsgTTAStepperMoveToPosition* message)
{
    if (m_configured) {
        moveDirect(message->getPositionSteps());
    }
}

void CTTAHandler::onMsgTTAStepperMoveToRegulatorPosition(TTAI::CMsgTTAStepperMoveToRegulatorPosition*)
{
    if (!m_configured) {
        return;
    }
    // The last known range minimum comes first. The fallback is the position received by
    // onMsgValue, 0 until then. moveDirect holds either within the device range.
    const std::optional<std::int32_t> rangeMin = lastLongParameter(kRangeMinId);
    if (!rangeMin && g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryIn, "Parameter SRC_TTA_DEVICE_UNIT_RANGE_MIN is not set!");
    }
    moveDirect(rangeMin.value_or(m_regulatorPosition));
}

void CTTAHandler::onMsgTTAStepperMoveToTension(TTAI::CMsgTTAStepperMoveToTension* message)
{
    if (!m_configured) {
        return;
    }
    // The tension is neither stored as the request nor raised to the minimum tension.
    if (const auto steps = stepsOfTension(message->getThreadTension(), "of CMsgTTAStepperMoveToTension")) {
        moveDirect(*steps);
    }
}

void CTTAHandler::onMsgTTAStepperCalibrate(TTAI::CMsgTTAStepperCalibrate*)
{
    calibrate(SYMI::ISubSystemMGR::Token());
}

void CTTAHandler::onMsgValue(MSGI::CMsgValue* message)
{
    const std::string& name = message->getValueName();
    const bool overrun = name == "TTACalibrationOverrun";
    if (!overrun && name != "TTARegulatorPosition") {
        return;
    }
    // From the calibration script, which takes it from a script variable: see NOTE 2.
    const double position = m_stepPositionAfterCalibration - std::trunc(message->getValue());
    // Computed in double, so the subtraction cannot overflow an integer before this test, and the
    // negated form refuses NaN too. With 100 as the position after calibration, a value of 12.7 is
    // cut to 12 and gives 88, and -12.7 gives 112.
    if (!(position >= INT32_MIN && position <= INT32_MAX)) {
        traceError("CMsgValue " + name + " " + std::to_string(message->getValue()) + " refused: no stepper position");
        return;
    }
    (overrun ? m_position : m_regulatorPosition) = static_cast<std::int32_t>(position);
}

void CTTAHandler::onStepperCmdDone(UHD::IStepperCmd* command)
{
    m_calibrateToken = SYMI::ISubSystemMGR::Token(); // confirms the calibrate phase
    // Must precede sendState and moveTo, which both work from this member.
    m_position = command->getTargetPosition();
    sendState();
    // In the fixed states the position answers no tension request, so the position is reported but
    // no tension is published.
    if (m_noTensionState || m_regulatorState) {
        return;
    }
    // moveTo clears the flag when it queues the second leg, so the next completion goes on to the
    // announcement. The overshoot is reported as a position but not as a tension.
    if (m_secondLegPending) {
        moveTo(m_target, false); // the second leg, from below
        return;
    }
    double tensionTimes10 = 0;
    TCSI_ASSERT(m_mapping != nullptr);
    // Converted back from the reached steps, so the announced tension can differ from the
    // requested one through rounding and the device range.
    if (!m_mapping->toTension(m_position, tensionTimes10)) {
        traceError("the position " + std::to_string(m_position) + " has no tension: none announced");
        return;
    }
    publishTension(tensionTimes10 / 10.0);
}

void CTTAHandler::onStepperCmdFailed(UHD::IStepperCmd* command)
{
    m_secondLegPending = false;
    traceError("stepper command to " + std::to_string(command->getTargetPosition()) + " failed; position " +
               std::to_string(m_position) + " kept");
    // Reported once and then released, so that a later command neither confirms nor fails the same
    // phase again.
    if (!m_calibrateToken.isNull()) {
        m_calibrateToken->reportFailure();
        m_calibrateToken = SYMI::ISubSystemMGR::Token();
    }
}

void CTTAHandler::traceError(const std::string& text) const
{
    g_trace.line(TCSI::kTraceError, text.c_str());
}

} // namespace TTAKX1

// NOTE 1: the calibrate phase's token is held until the first command after the calibration
// ends. abortAll drops the pending commands without a report, so a calibration that replaces an
// earlier one (a calibrate message during the phase) keeps the token for its own composite.
// NOTE 2: the tension state, the tension of CMsgTTAStepperMoveToTension, the tensions the
// handler converts and the calibration's values come from scripts, the PC link and the
// parameters: a value that is no state, that the mapping cannot convert (NaN, or a position
// beyond 32 bits) or that is no position is an Error trace and no move, never a stop of the
// machine. A position within 32 bits but beyond the travel is held at the travel's end.
// Only a handler without a mapping (its own configuration) stops it.
