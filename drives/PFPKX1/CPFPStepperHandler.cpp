/*
 * Turns requested heights and step targets into stepper commands and keeps the step position they
 * share. A height passes through mmToSteps to moveToPositionSteps, which clamps the target, queues
 * a move on the runner and marks it pending. The runner's call of onStepperCmdDone ends the move,
 * updates the position and tells the owner and the parameter's receivers. Two things must come
 * before a move: configure has to pick the strategies, and onMsgValue has to take in the offset
 * reported by the script that calibrate queues.
 */
#include "drives/PFPKX1/CPFPStepperHandler.h"

#include "drives/PFPKX1/PfpParameters.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/UHD/CStepperCmdComposite.h"
#include "io/UHD/CStepperCmdExecutorMove.h"
#include "io/UHD/CStepperCmdExecutorScript.h"
#include "io/UHD/CStepperCmdMove.h"
#include "io/UHD/CStepperCmdScript.h"
#include "io/UHD/CStepperCmdTriggerUMSRestricted.h"
#include "io/UHD/StepperAxisConfig.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace PFPKX1 {

namespace {

// The step value of the last conversion, for all handlers of the process (there is one).
std::int32_t s_lastConvertedSteps = 0;

// These limits go out with each announcement of the stepper position, even one without a value.
// The height itself is not held to them here.
constexpr float kStepperPositionMin = -20.0F;
constexpr float kStepperPositionMax = 20.0F;

} // namespace

CPFPStepperHandler::CPFPStepperHandler(IOwner& owner, FwThread* thread)
    : m_requestedPosition(std::make_unique<TCSI::CObservableFloat>("PresserFootStepperPosition[mm]: ", g_trace, 0.0F)),
      m_owner(owner), m_thread(thread),
      m_moveExecutor(std::make_unique<UHD::CStepperCmdExecutorMove>(kStepperName, false)),
      m_scriptExecutor(std::make_unique<UHD::CStepperCmdExecutorScript>()),
      m_clearanceTrigger(std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(kClearanceWindow)),
      m_runner(std::make_unique<UHD::CStepperCmdRunner>(thread))
{
    m_runner->setCallback(this);
}

CPFPStepperHandler::~CPFPStepperHandler()
{
    // The commands borrow the executors and the trigger.
    m_runner.reset();
}

void CPFPStepperHandler::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DeviceUnitRangeMin", m_deviceUnitRangeMin);
    SERI::addSimple(context, "DeviceUnitRangeMax", m_deviceUnitRangeMax);
    SERI::addSimple(context, "CalibrationSteps", m_calibrationSteps);
    SERI::addSimple(context, "ConversionFactor", m_conversionFactor);
    SERI::addSimple(context, "StepPositionAfterCalibration", m_stepPositionAfterCalibration);
    SERI::addSimple(context, "CalibrationPosition", m_calibrationPosition);
    SERI::CComplexAttribute strategies("StepperRampStrategies", &m_strategies, &SERI::CGlobalFactory::instance());
    context.addComplex(strategies);
}

SERI::IInputStreamer& CPFPStepperHandler::readFrom(SERI::IInputStreamer& streamer)
{
    // Dropping the tree first keeps strategies of an earlier read out of the new one. The two
    // strategies already picked stay in use until configure runs again.
    m_strategies = MMU::CRcPtr<IOPI::CStepperRampStrategyRoot>();
    return SERI::IComplexType::readFrom(streamer);
}

bool CPFPStepperHandler::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // A missing persistence manager is handled like a failed load: an Error trace and false, with
    // configure not reached.
    if (persistence == nullptr || !persistence->loadObject(*this, kClassName)) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " cannot be loaded");
        return false;
    }
    return configure();
}

bool CPFPStepperHandler::configure()
{
    if (!m_strategies.isNull()) {
        m_strategies->checkTree(); // a tree that fails is traced and emptied
    }
    // Both lookups must follow checkTree, because a tree that it empties has to count as lacking
    // these strategies. On failure the owner gets no report.
    m_moveStrategy = findStrategy("Default");
    m_calibrateStrategy = findStrategy("Calibrate");
    if (m_moveStrategy.isNull() || m_calibrateStrategy.isNull()) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + ": the strategy Default or Calibrate is missing");
        return false;
    }
    m_owner.onStepperStateChanged(PARI::CNullableValue<std::int32_t>(), PARI::CNullableValue<std::int32_t>());
    return true;
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CPFPStepperHandler::findStrategy(const std::string& name) const
{
    return UHD::findStrategy(m_strategies, name);
}

double CPFPStepperHandler::getCalibrationPositionMm() const
{
    const std::optional<double> value = lastParameterNumber(kCalibrationPositionParameter);
    // With a configured position of 10.5 and a parameter value of 10.0 the result is 21.0 - 10.0 =
    // 11.0: the parameter lies 0.5 below, the result 0.5 above.
    return value ? 2.0 * m_calibrationPosition - *value : m_calibrationPosition;
}

double CPFPStepperHandler::stepsToMm(std::int32_t steps)
{
    // With the calibration position at 10.5 mm, step 0 after calibration and 39.5 steps per mm,
    // step 79 gives 10.5 - (0 - 79) / 39.5 = 12.5 mm.
    const double mm =
        getCalibrationPositionMm() - static_cast<double>(m_stepPositionAfterCalibration - steps) / m_conversionFactor;
    // Repeated conversions of the same step are traced once. The stored value starts at 0, so a
    // first conversion of step 0 leaves no trace.
    if (steps != s_lastConvertedSteps) {
        g_trace.line(TCSI::kTraceInfo, "Calculated StepperPosition: " + std::to_string(mm));
    }
    s_lastConvertedSteps = steps;
    return mm;
}

std::optional<std::int32_t> CPFPStepperHandler::mmToSteps(double mm)
{
    // Truncated toward zero, then offset; in double, where every 32-bit sum is exact.
    const double steps =
        m_stepPositionAfterCalibration + std::trunc((mm - getCalibrationPositionMm()) * m_conversionFactor);
    if (!(steps >= INT32_MIN && steps <= INT32_MAX)) {
        return std::nullopt; // also NaN
    }
    return static_cast<std::int32_t>(steps);
}

bool CPFPStepperHandler::getPositionSteps(std::int32_t& steps) const
{
    // The output is written in either case; false tells the caller that a move is pending and the
    // value is not a resting position.
    steps = m_currentPosition;
    return !m_movePending;
}

bool CPFPStepperHandler::getPositionMm(double& mm) const
{
    mm = m_currentPositionMm;
    return !m_movePending;
}

void CPFPStepperHandler::moveToPositionMm(double mm)
{
    const std::optional<std::int32_t> steps = mmToSteps(mm);
    if (!steps) {
        g_trace.line(TCSI::kTraceError, "move to " + std::to_string(mm) + " mm refused: it has no step position");
        return;
    }
    // Records the height as requested, before the clamp and the calibration check below, so it can
    // differ from where the foot ends up.
    m_requestedPosition->setValue(static_cast<float>(mm));
    moveToPositionSteps(*steps);
}

void CPFPStepperHandler::moveToPositionSteps(std::int32_t steps)
{
    // Out-of-range targets are moved to the nearest limit rather than refused: with a range of 0
    // to 400, a target of 450 becomes 400.
    if (steps < m_deviceUnitRangeMin) {
        g_trace.line(TCSI::kTraceWarning, "aPositionHS < myDeviceUnitRangeMin");
        steps = m_deviceUnitRangeMin;
    }
    if (steps > m_deviceUnitRangeMax) {
        g_trace.line(TCSI::kTraceWarning, "aPositionHS > myDeviceUnitRangeMax");
        steps = m_deviceUnitRangeMax;
    }
    if (!m_calibrated) {
        return; // see NOTE 1
    }
    // No command is queued for a target that equals the kept position. The owner is still told,
    // since otherwise whoever waits for the foot would hear nothing.
    if (steps == m_currentPosition) {
        m_owner.onStepperStateChanged(PARI::CNullableValue<std::int32_t>(steps), PARI::CNullableValue<std::int32_t>());
        return;
    }
    if (m_moveStrategy.isNull()) {
        g_trace.line(TCSI::kTraceError,
                     "move to " + std::to_string(steps) + " refused: no ramp strategy is configured");
        return;
    }
    // The parameter loses its value before the move is queued, so no old height stands during the
    // move; the 0.0F is not used.
    announceStepperPosition(false, 0.0F);
    // The command holds the address of m_currentPosition, which is why the destructor ends the
    // runner while the members still exist.
    m_runner->executeCmd(
        new UHD::CStepperCmdMove(nullptr, m_moveExecutor.get(), m_moveStrategy, steps, &m_currentPosition));
    m_owner.onStepperStateChanged(PARI::CNullableValue<std::int32_t>(), PARI::CNullableValue<std::int32_t>(steps));
    // Cleared in onStepperCmdDone alone; until then both position getters return false.
    m_movePending = true;
}

void CPFPStepperHandler::calibrate(bool immediate)
{
    if (m_calibrateStrategy.isNull()) {
        g_trace.line(TCSI::kTraceError, "calibration refused: no ramp strategy is configured");
        return;
    }
    // Earlier commands are aborted first, as they were queued against a step position that the
    // next line replaces.
    m_runner->abortAll();
    m_currentPosition = m_stepPositionAfterCalibration;
    auto* move = new UHD::CStepperCmdMove(nullptr, m_moveExecutor.get(), m_calibrateStrategy,
                                          m_stepPositionAfterCalibration, &m_currentPosition);
    auto* script = new UHD::CStepperCmdScript(nullptr, m_scriptExecutor.get(), kCalibrationScript, &m_currentPosition);
    // The move and the script form one command. Without a trigger it is not bound to the clearance
    // window. Queuing it does not make the handler calibrated; that waits for the offset in
    // onMsgValue.
    auto* composite =
        new UHD::CStepperCmdComposite(immediate ? nullptr : m_clearanceTrigger.get(), move, script, m_thread);
    composite->setMergeable(true);
    m_runner->executeCmd(composite);
}

void CPFPStepperHandler::doCalibrate(SYMI::CConfirmationTokenPtr)
{
    calibrate(false);
}

void CPFPStepperHandler::onMsgValue(MSGI::CMsgValue* message)
{
    if (message->getValueName() != kCalibrationOffset) {
        return;
    }
    // The fraction is cut toward zero before the subtraction: with step 100 after calibration, an
    // offset of 12.7 gives 88 and one of -3.9 gives 103.
    const double offset = std::trunc(message->getValue());
    const double position = m_stepPositionAfterCalibration - offset;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(position >= INT32_MIN && position <= INT32_MAX)) {
        g_trace.line(TCSI::kTraceError, std::string("CMsgValue ") + kCalibrationOffset + " " +
                                            std::to_string(message->getValue()) + " refused: no step position");
        return;
    }
    m_currentPosition = static_cast<std::int32_t>(position);
    m_calibrated = true;
}

void CPFPStepperHandler::onMsgPFPStepperStrategy(PFPI::CMsgPFPStepperStrategy* message)
{
    MMU::CRcPtr<IOPI::IStepperRampStrategy> found = findStrategy(message->getStrategy());
    // An unknown name replaces the current strategy with Default instead of keeping it. Should
    // Default be absent as well, the pointer is null and moveToPositionSteps refuses moves.
    m_moveStrategy = found.isNull() ? findStrategy("Default") : found;
}

void CPFPStepperHandler::onStepperCmdDone(UHD::IStepperCmd* command)
{
    // The position is the command's target, not a measured value. It must be set before the height
    // is derived from it.
    m_currentPosition = command->getTargetPosition();
    m_currentPositionMm = stepsToMm(m_currentPosition);
    m_movePending = false;
    m_owner.onStepperStateChanged(PARI::CNullableValue<std::int32_t>(m_currentPosition),
                                  PARI::CNullableValue<std::int32_t>());
    announceStepperPosition(true, static_cast<float>(stepsToMm(m_currentPosition)));
}

void CPFPStepperHandler::announceStepperPosition(bool withValue, float mm)
{
    // Without a value the variant pointer stays null, which tells receivers that the height is not
    // known at present, as opposed to a height of 0.
    PARI::ParameterPtr parameter(new PARI::CParameter(
        kStepperPositionParameter, withValue ? PARI::VariantPtr(new PARI::CVariant(mm)) : PARI::VariantPtr(),
        PARI::VariantPtr(new PARI::CVariant(kStepperPositionMin)),
        PARI::VariantPtr(new PARI::CVariant(kStepperPositionMax))));
    send(PARI::ParameterConstPtr(parameter));
}

} // namespace PFPKX1

// NOTE 1: before the calibration script has reported the offset the step position means nothing,
// so a move is dropped without a report; a script command waiting for the foot keeps waiting
// until its own time-out.
