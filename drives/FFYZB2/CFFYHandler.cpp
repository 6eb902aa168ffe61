/*
 * Drives the fabric feed Y stepper from messages: a set-point in millimetres or steps becomes a
 * target, the target becomes a command for the runner, and the finished command's position is
 * announced in a state message. These steps share the ranges, the target, the last known position
 * and the carried remainder. configure must succeed before calibrations or moves do anything, as
 * it looks up the strategies and builds the executor. While the current is switched off, new
 * targets are still recorded, and the next calibration ends at the last one.
 */
#include "drives/FFYZB2/CFFYHandler.h"

#include "drives/FFYZB2/CFFYMaxSpeed.h"
#include "drives/FFYZB2/CFFYStepperAdjustment.h"
#include "drives/FFYZB2/FfyTrace.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "io/UHD/CStepperCmdCalibrate.h"
#include "io/UHD/CStepperCmdComposite.h"
#include "io/UHD/CStepperCmdExecutorMove.h"
#include "io/UHD/CStepperCmdMove.h"
#include "io/UHD/CStepperCmdNoMove.h"
#include "io/UHD/CStepperCmdTriggerUMSRestricted.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cmath>

namespace FFYZB2 {

namespace {

void traceFfyError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text.c_str());
}

// Half away from zero, then truncated toward zero.
std::int64_t roundHalfAway(double value)
{
    // 2.5 becomes 3.0 and -2.5 becomes -3.0 before the cast. The cast is undefined for values
    // beyond 64 bits, so the caller has to limit them first.
    return static_cast<std::int64_t>(value >= 0 ? value + 0.5 : value - 0.5);
}

} // namespace

// Builds only what does not depend on the configuration; the executor, the strategies and the
// probe output follow in configure.
CFFYHandler::CFFYHandler(FwThread* thread)
    : m_thread(thread), m_maxSpeed(std::make_unique<CFFYMaxSpeed>()),
      m_adjustment(std::make_unique<CFFYStepperAdjustment>()),
      m_parameters(std::make_unique<PARI::CPublicParamSetPacker>(kParameterSetName)),
      m_calculator(std::make_unique<IOPI::CStepperRampTraversingTimeCalculator>()),
      m_trigger(std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(kWindowName)),
      m_runner(std::make_unique<UHD::CStepperCmdRunner>(thread))
{
    m_runner->setCallback(this);
    registerParameter(kBalanceParameter, true);
}

CFFYHandler::~CFFYHandler()
{
    // The commands borrow the trigger, the executor and the time table.
    m_runner.reset();
}

void CFFYHandler::serialize(SERI::ISerContext& context)
{
    m_ranges.serialize(context);
    SERI::addSimple(context, "UseStepRemainder", m_useStepRemainder);
    SERI::addSimple(context, "MaxSpeed", m_maxSpeed->m_maxSpeed);
    SERI::addSimple(context, "MaxSpeedStitchLength", m_maxSpeed->m_maxSpeedStitchLength);
    SERI::addSimple(context, "MaxSpeedSlope", m_maxSpeed->m_maxSpeedSlope);
    SERI::CComplexAttribute strategies("StepperRampStrategies", &m_strategies, &SERI::CGlobalFactory::instance());
    context.addComplex(strategies);
}

SERI::IInputStreamer& CFFYHandler::readFrom(SERI::IInputStreamer& streamer)
{
    // Dropped before reading, so that strategies of an earlier load cannot remain when the new
    // input brings none.
    m_strategies = MMU::CRcPtr<IOPI::CStepperRampStrategyRoot>();
    return SERI::IComplexType::readFrom(streamer);
}

// Reads the handler's own attributes, then the parameter set and the adjustment table, and calls
// configure last because it needs the ranges and strategies already loaded.
bool CFFYHandler::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this, kClassName)) {
        return false;
    }
    m_parameters->load();
    const PARI::ParameterConstPtr balance = m_parameters->getParameter(kBalanceParameter);
    if (balance.isNull()) {
        traceFfyError(std::string("the parameter set ") + kParameterSetName + " could not be loaded");
        return false;
    }
    m_adjustment->load();
    const PARI::VariantConstPtr value = balance->getValue(PARI::CParameter::eTemporaryLayer, true);
    // A missing or non-scalar balance counts as 0 and does not fail the configuration.
    const bool numeric = !value.isNull() && PARI::CVariant::isScalarType(value->getType());
    return configure(numeric ? value->getLong() : 0);
}

// Turns the loaded data into a working state. The flag goes down first and up again only near the
// end, so after a missing strategy the message handlers ignore moves.
bool CFFYHandler::configure(std::int32_t balance)
{
    m_configured = false;
    if (!m_strategies.isNull()) {
        m_strategies->checkTree(); // a tree that fails is traced and emptied
    }
    m_default = UHD::findStrategy(m_strategies, "Default");
    m_calibrate = UHD::findStrategy(m_strategies, "Calibrate");
    m_currentOff = UHD::findStrategy(m_strategies, "CurrentOff");
    m_forward = UHD::findStrategy(m_strategies, "Forward");
    m_back = UHD::findStrategy(m_strategies, "Back");
    // Forward and Back are optional and fall back to Default; the three strategies checked below
    // are required.
    if (m_forward.isNull()) {
        m_forward = m_default;
    }
    if (m_back.isNull()) {
        m_back = m_default;
    }
    if (m_default.isNull() || m_calibrate.isNull() || m_currentOff.isNull()) {
        traceFfyError(std::string(kClassName) + ": the strategy Default, Calibrate or CurrentOff is missing");
        return false;
    }
    m_executor = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepperName, false);
    // The time table covers the Default strategy up to the longest traverse, so the ranges must be
    // loaded by now. The move commands and strokeTimeUs use it.
    m_calculator->calculate(m_default, m_ranges.getMaxTraversingSteps());
    // The balance shifts the step origin, not the millimetre one: a balance of 2 moves converted
    // targets by twice kStepsPerBalanceStep.
    m_ranges.deviceUnitMappingOrigin = kStepsPerBalanceStep * balance;
    m_probe = UHD::openProbeOutput(kProbeName);
    m_trigger->setProbeOutput(m_probe);
    m_diff = 0;
    m_configured = true;
    // Announces the new mapping with a null position, which stays unknown to readers until a
    // command finishes.
    sendState(PARI::CNullableValue<std::int32_t>());
    return true;
}

std::string CFFYHandler::getDefaultStrategyName() const
{
    return m_default.isNull() ? std::string() : m_default->getStrategyName();
}

// Scales linearly, rounds, limits to the device range and only then adds the step origin, so the
// limits apply to the unshifted steps. With -5 to 5 mm over -100 to 100 steps and both origins 0,
// 1.26 mm gives 25.2 and so 25 steps, while 7 mm gives 140, cut to 100.
bool CFFYHandler::mmToSteps(double mm, std::int32_t& steps) const
{
    const double relative = mm - double(m_ranges.logicalUnitMappingOrigin);
    const double logicalRange = double(m_ranges.logicalUnitRangeMax) - double(m_ranges.logicalUnitRangeMin);
    const double deviceRange = double(m_ranges.deviceUnitRangeMax) - double(m_ranges.deviceUnitRangeMin);
    // An empty logical range maps everything onto the origin rather than dividing by zero.
    const double scaled = logicalRange != 0 ? deviceRange / logicalRange * relative : 0.0;
    // NaN and infinity become 0. The bound of 4.0e9 keeps the cast defined and lies beyond any
    // 32-bit limit, so it does not change the limited result.
    std::int64_t s = std::isfinite(scaled) ? roundHalfAway(std::clamp(scaled, -4.0e9, 4.0e9)) : 0;
    s = std::min<std::int64_t>(s, m_ranges.deviceUnitRangeMax);
    s = std::max<std::int64_t>(s, m_ranges.deviceUnitRangeMin);
    steps = static_cast<std::int32_t>(s + m_ranges.deviceUnitMappingOrigin);
    return true;
}

// Goes back through the adjustment table instead of inverting the linear mapping, so it need not
// return the millimetres mmToSteps was given. Without an answer from the table it fails and leaves
// mm untouched.
bool CFFYHandler::stepsToMm(std::int32_t steps, double& mm) const
{
    std::int32_t relative = steps - m_ranges.deviceUnitMappingOrigin;
    double rowMm = 0;
    if (!m_adjustment->stepsToMm(relative, rowMm)) {
        return false;
    }
    mm = rowMm + double(m_ranges.logicalUnitMappingOrigin);
    return true;
}

// Inverts the linear part of mmToSteps without limits: at 200 steps over 10 mm and zero origins,
// 25 steps give 1.25 mm. The remainder is measured with this and not with the table, so that it
// holds the rounding and not the table's correction.
double CFFYHandler::linearStepsToMm(std::int32_t steps) const
{
    const double deviceRange = double(m_ranges.deviceUnitRangeMax) - double(m_ranges.deviceUnitRangeMin);
    const double logicalRange = double(m_ranges.logicalUnitRangeMax) - double(m_ranges.logicalUnitRangeMin);
    if (deviceRange == 0) {
        return double(m_ranges.logicalUnitMappingOrigin);
    }
    return double(steps - m_ranges.deviceUnitMappingOrigin) * logicalRange / deviceRange +
           double(m_ranges.logicalUnitMappingOrigin);
}

// Replaces the queued commands by one composite: the calibration run, then a move to the current
// target. It returns at once while m_switchedOff is set.
void CFFYHandler::calibrate(std::int32_t behavior)
{
    if (m_switchedOff || !m_configured) {
        return;
    }
    m_runner->abortAll();
    // Set before the run has taken place, so set-points arriving meanwhile are compared with the
    // position at which the calibration ends. The old commands hold this variable's address and
    // are therefore aborted first.
    m_position = m_ranges.stepPositionAfterCalibration;
    auto* run =
        new UHD::CStepperCmdCalibrate(nullptr, m_executor.get(), m_calibrate, m_ranges.stepPositionAfterCalibration,
                                      m_ranges.calibrationSteps, &m_position);
    auto* back =
        new UHD::CStepperCmdMove(nullptr, m_executor.get(), m_default, m_target, &m_position, m_calculator.get());
    // Behavior 0 attaches the trigger to the composite as a whole; its two parts carry none of
    // their own.
    m_runner->executeCmd(new UHD::CStepperCmdComposite(behavior == 0 ? m_trigger.get() : nullptr, run, back, m_thread));
}

// Moves to m_target, so a caller must store the new target first. Without bound the command gets
// no trigger.
void CFFYHandler::queueMove(bool bound, const MMU::CRcPtr<IOPI::IStepperRampStrategy>& strategy)
{
    m_runner->executeCmd(new UHD::CStepperCmdMove(bound ? m_trigger.get() : nullptr, m_executor.get(), strategy,
                                                  m_target, &m_position, m_calculator.get()));
}

void CFFYHandler::onMsgFFYCalibrate(FFYI::CMsgFFYCalibrate* message)
{
    calibrate(message->getBehavior());
}

void CFFYHandler::onMsgFFYSetCurrent(FFYI::CMsgFFYSetCurrent* message)
{
    if (message->getCurrentSetting() != 0) {
        // Aborting comes first, or it would also remove the CurrentOff command queued next.
        m_runner->abortAll();
        if (m_configured && !m_currentOff.isNull()) {
            m_runner->executeCmd(new UHD::CStepperCmdNoMove(nullptr, m_executor.get(), m_currentOff, &m_position));
        }
        m_switchedOff = true;
        return;
    }
    if (m_switchedOff) {
        // Cleared first, because calibrate does nothing while the flag is set. A repeated
        // switch-on finds it clear and does not calibrate again.
        m_switchedOff = false;
        calibrate(0);
    }
}

// Takes the steps as absolute, with the origin included and no range limit applied, unlike a
// millimetre set-point. Behavior 0 queues the move with the trigger; another value aborts the
// queue and moves without it.
void CFFYHandler::onMsgFFYMoveToPositionSteps(FFYI::CMsgFFYMoveToPositionSteps* message)
{
    // Unconfigured there is no executor: see NOTE 1.
    const std::int32_t steps = message->getPositionSteps();
    if (!m_configured || steps == m_target) {
        return;
    }
    m_target = steps;
    if (m_switchedOff) {
        return; // the next calibration ends at the target
    }
    // Equality is enough only when the runner is idle: while a move from 0 to 50 runs, m_position
    // may still read 0, and a new target of 0 must be queued to bring the feed back.
    if (m_target == m_position && !m_runner->isBusy()) {
        return;
    }
    const bool bound = message->getBehavior() == 0;
    if (!bound) {
        m_runner->abortAll();
    }
    double mm = 0;
    if (stepsToMm(m_target, mm)) {
        m_realMm = mm;
    }
    // A target given in steps leaves no rounding remainder, so the carry starts afresh.
    m_diff = 0;
    queueMove(bound, m_default);
}

// With the remainder in use, 0.05 mm per step and zero origins, a first set-point of 1.27 mm gives
// 25 steps and carries 0.02 mm. The same set-point again counts as 1.29 mm, gives 26 steps and
// carries -0.01 mm.
void CFFYHandler::onMsgFFYSetWorkFeedMm(FFYI::CMsgFFYSetWorkFeedMm* message)
{
    if (!m_configured) {
        return;
    }
    const float feed = message->getFeedMm();
    m_realMm = double(feed) + (m_useStepRemainder ? m_diff : 0.0);
    std::int32_t steps = 0;
    mmToSteps(m_realMm, steps);
    if (m_useStepRemainder) {
        // See NOTE 2.
        const double remainder = m_realMm - linearStepsToMm(steps);
        // The origins cancel out in the difference, which leaves the size of one step; fabs covers
        // a mapping that runs downwards.
        const double stepMm = std::fabs(linearStepsToMm(1) - linearStepsToMm(0));
        m_diff = std::fabs(remainder) <= stepMm ? remainder : 0.0;
    }
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "FeedMm = ", feed, " realMm = ", m_realMm, " Diff = ", m_diff);
    }
    // The carry is already updated, so remainders add up over set-points that move nothing: at
    // 0.05 mm per step, 0.02 mm asked twice gives 0 steps, then 1.
    if (steps == m_target) {
        return;
    }
    m_target = steps;
    if (m_switchedOff || (m_target == m_position && !m_runner->isBusy())) {
        return;
    }
    // Equality can reach this line only while the runner is busy, and it takes m_back.
    queueMove(true, m_position < m_target ? m_forward : m_back);
}

void CFFYHandler::onMsgFFYSetMaxTraversingRangeMm(FFYI::CMsgFFYSetMaxTraversingRangeMm* message)
{
    if (!m_configured) {
        return;
    }
    float lowerBound = 0;
    float upperBound = 0;
    message->getMaxTraversingRangeMm(lowerBound, upperBound);
    // Unconfigured, the time table may not have been calculated, hence the test above.
    m_trigger->setMinWindowTime(
        static_cast<std::uint32_t>(strokeTimeUs(lowerBound, upperBound, message->getMaxStroke())));
}

// Moves the start of a stroke up one step at a time and keeps the largest step count found. The
// count can vary with the place, because the starts come from the adjustment table and the ends
// from the linear mapping.
std::int32_t CFFYHandler::strokeTimeUs(float lowerBound, float upperBound, float maxStroke) const
{
    const double low = lowerBound;
    const double high = upperBound;
    const double stroke = maxStroke;
    // Written as a negated comparison so that a NaN stroke also gives 0.
    if (!(stroke > 0) || low == high) {
        return 0;
    }
    std::int32_t lowSteps = 0;
    mmToSteps(low, lowSteps);
    // Past the device range's upper end a stroke's start converts no further: see NOTE 3.
    const std::int64_t lastStart = std::int64_t(std::max(m_ranges.deviceUnitRangeMin, m_ranges.deviceUnitRangeMax)) +
                                   m_ranges.deviceUnitMappingOrigin;
    double start = low;
    std::int64_t longest = 0;
    for (;;) {
        const double end = start + stroke;
        std::int32_t highSteps = 0;
        mmToSteps(end, highSteps);
        // At 0.05 mm per step in both mappings, zero origins, bounds 0 and 2 mm and a stroke of 1
        // mm, the first pass measures 0 to 20 steps and the second 1 to 21; the walk ends when a
        // stroke reaches 2 mm.
        longest = std::max<std::int64_t>(longest, std::int64_t(highSteps) - lowSteps);
        ++lowSteps;
        // Tested after measuring, so the stroke that first reaches the upper bound still counts,
        // even if it is longer than the whole range.
        if (end >= high || lowSteps > lastStart) {
            break;
        }
        if (!stepsToMm(lowSteps, start)) {
            break;
        }
    }
    // The time table was calculated only up to this many steps.
    const std::int32_t steps =
        static_cast<std::int32_t>(std::min<std::int64_t>(longest, m_ranges.getMaxTraversingSteps()));
    // The two directions may take different times, and the window has to fit the slower one.
    return std::max(m_calculator->getTraversingTime(steps), m_calculator->getTraversingTime(-steps));
}

void CFFYHandler::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || parameter->getId() != kBalanceParameter) {
        return;
    }
    // Unlike in configure, an unusable value does not count as 0 here: the old origin stays.
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return;
    }
    m_ranges.deviceUnitMappingOrigin = kStepsPerBalanceStep * value->getLong();
    // The remainder belongs to set-points converted with the old origin.
    m_diff = 0;
    // No move is queued: readers learn the new mapping, and the next set-point is converted with
    // it.
    if (m_configured) {
        sendState(PARI::CNullableValue<std::int32_t>(m_position));
    }
}

// Overwrites m_default, so a mode change also replaces a strategy chosen by
// onMsgFFYStepperStrategy. The choice reaches step moves and the move after a calibration;
// set-points use m_forward and m_back as configure left them.
void CFFYHandler::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message)
{
    MMU::CRcPtr<IOPI::IStepperRampStrategy> chosen;
    if (message->getSubMode() == kCalibrationButtonholeSubMode) {
        chosen = UHD::findStrategy(m_strategies, "LMSCalibration");
    }
    m_default = chosen.isNull() ? UHD::findStrategy(m_strategies, "Default") : chosen;
}

// An unknown name selects Default and does not keep the previous choice.
void CFFYHandler::onMsgFFYStepperStrategy(FFYI::CMsgFFYStepperStrategy* message)
{
    const MMU::CRcPtr<IOPI::IStepperRampStrategy> named = UHD::findStrategy(m_strategies, message->getStrategy());
    m_default = named.isNull() ? UHD::findStrategy(m_strategies, "Default") : named;
}

void CFFYHandler::onStepperCmdDone(UHD::IStepperCmd* command)
{
    // The stepper settles while the shaft is in the window before its position is announced: a
    // blocking wait on this thread, on machine time (a test's manual tick steps it).
    if (m_trigger->canTriggerNow()) {
        FwOsServiceFactory::instance().sleep(10);
    }
    // The command's own target is taken, since m_target may already belong to a newer message.
    m_position = command->getTargetPosition();
    sendState(PARI::CNullableValue<std::int32_t>(m_position));
}

// Sends no state, so this failure does not change what readers see as the last announced position.
void CFFYHandler::onStepperCmdFailed(UHD::IStepperCmd* command)
{
    traceFfyError("stepper command to " + std::to_string(command->getTargetPosition()) + " failed; position " +
                  std::to_string(m_position) + " and target " + std::to_string(m_target) + " kept");
}

void CFFYHandler::sendState(const PARI::CNullableValue<std::int32_t>& position)
{
    // The millimetres are those of the last set-point, any carried remainder included, not a
    // conversion of the position.
    const PARI::CNullableValue<double> mm =
        position.isNull() ? PARI::CNullableValue<double>() : PARI::CNullableValue<double>(m_realMm);
    // The order is that of the message's constructor; neighbouring values share a type, so a swap
    // would still compile.
    send(position, mm, m_ranges.deviceUnitRangeMin, m_ranges.deviceUnitRangeMax, m_ranges.logicalUnitRangeMin,
         m_ranges.logicalUnitRangeMax, m_ranges.deviceUnitMappingOrigin, m_ranges.logicalUnitMappingOrigin);
}

} // namespace FFYZB2

// NOTE 1: a handler whose configuration could not be read or lacks a required strategy ignores
// set-points, calibrations and current changes: nothing reaches the runner without an executor
// and a strategy. Switching the current off is still remembered.
// NOTE 2: with "UseStepRemainder" the feed that rounding to whole steps left over is carried into
// the next set-point: Diff is the requested feed (with the previous Diff) less the feed of the
// steps reached, as long as that is within one step; a larger difference comes from the device
// range cutting the set-point off, and carrying it would only shift later stitches, so it is
// dropped.
// NOTE 3: the adjustment table answers its last row for every step beyond it, so the start of a
// stroke stops advancing there; the walk therefore also ends once its start step has passed the
// device range's upper end.
