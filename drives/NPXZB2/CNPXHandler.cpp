#include "drives/NPXZB2/CNPXHandler.h"

#include "drives/NPXZB2/CStepperCmdTriggerThickness.h"
#include "drives/NPXZB2/NpxTrace.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/UHD/CStepperCmdCalibrate.h"
#include "io/UHD/CStepperCmdComposite.h"
#include "io/UHD/CStepperCmdExecutorMove.h"
#include "io/UHD/CStepperCmdMove.h"
#include "io/UHD/CStepperCmdNoMove.h"
#include "io/UHD/CStepperCmdTriggerUMSRestricted.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cstdlib>

namespace NPXZB2 {

namespace {

void traceNpxError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text.c_str());
}

// The stepper settles before its position is announced: a blocking wait on the axis's thread,
// on machine time (a test's manual tick steps it).
void settleStepper()
{
    FwOsServiceFactory::instance().sleep(5);
}

} // namespace

CNPXHandler::CNPXHandler(FwThread* thread)
    : m_thread(thread), m_runner(std::make_unique<UHD::CStepperCmdRunner>(thread))
{
    m_runner->setCallback(this);
    registerParameter(kThicknessParameter, true);
    registerParameter(kStrategyParameter, true);
}

CNPXHandler::~CNPXHandler()
{
    // The commands borrow the trigger, the executor and the time table.
    m_runner.reset();
    forgetConfiguration();
}

void CNPXHandler::forgetConfiguration()
{
    m_selectedThickness = nullptr;
    for (CStepperCmdTriggerThickness* item : m_thicknessTriggers) {
        std::unique_ptr<CStepperCmdTriggerThickness> owned(item);
    }
    m_thicknessTriggers.clear();
    m_strategies = MMU::CRcPtr<IOPI::CStepperRampStrategyRoot>();
}

void CNPXHandler::serialize(SERI::ISerContext& context)
{
    m_ranges.serialize(context);
    SERI::addSimple(context, "UseStepperDiagnostic", m_useStepperDiagnostic);
    SERI::CComplexCollection<std::vector<CStepperCmdTriggerThickness*>> items(
        "StepperCmdTriggerThickness", &m_thicknessTriggers, &SERI::CGlobalFactory::instance());
    context.addCollection(items);
    SERI::CComplexAttribute strategies("StepperRampStrategies", &m_strategies, &SERI::CGlobalFactory::instance());
    context.addComplex(strategies);
}

SERI::IInputStreamer& CNPXHandler::readFrom(SERI::IInputStreamer& streamer)
{
    forgetConfiguration();
    return SERI::IComplexType::readFrom(streamer);
}

bool CNPXHandler::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this, kClassName)) {
        return false;
    }
    return configure();
}

bool CNPXHandler::configure()
{
    m_configured = false;
    if (!m_strategies.isNull()) {
        m_strategies->checkTree(); // a tree that fails is traced and emptied
    }
    m_default = UHD::findStrategy(m_strategies, "Default");
    m_calibrate = UHD::findStrategy(m_strategies, "Calibrate");
    m_currentOff = UHD::findStrategy(m_strategies, "CurrentOff");
    m_reduceSwing = UHD::findStrategy(m_strategies, "ReduceSwing");
    m_executor = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepperName, m_useStepperDiagnostic);
    m_calculator = std::make_unique<IOPI::CStepperRampTraversingTimeCalculator>();
    if (m_default.isNull() || m_calibrate.isNull() || m_currentOff.isNull()) {
        traceNpxError(std::string(kClassName) + ": the strategy Default, Calibrate or CurrentOff is missing");
        return false;
    }
    m_calculator->calculate(m_reduceSwing.isNull() ? m_default : m_reduceSwing, m_ranges.getMaxTraversingSteps());
    m_probe = UHD::openProbeOutput(kProbeName);
    std::stable_sort(m_thicknessTriggers.begin(), m_thicknessTriggers.end(),
                     [](const CStepperCmdTriggerThickness* a, const CStepperCmdTriggerThickness* b) {
                         return a->getFabricThicknessMin() < b->getFabricThicknessMin();
                     });
    m_configured = true;
    selectThicknessTrigger(0.0F);
    sendState(PARI::CNullableValue<std::int32_t>());
    return true;
}

void CNPXHandler::calibrate(bool noTrigger)
{
    if (m_switchedOff || !m_configured) {
        return;
    }
    m_runner->abortAll();
    m_position = m_ranges.stepPositionAfterCalibration;
    auto* run =
        new UHD::CStepperCmdCalibrate(nullptr, m_executor.get(), m_calibrate, m_ranges.stepPositionAfterCalibration,
                                      m_ranges.calibrationSteps, &m_position);
    auto* back =
        new UHD::CStepperCmdMove(nullptr, m_executor.get(), m_default, m_target, &m_position, m_calculator.get());
    m_runner->executeCmd(new UHD::CStepperCmdComposite(noTrigger ? nullptr : m_umsTrigger.get(), run, back, m_thread));
}

void CNPXHandler::switchOff()
{
    m_runner->abortAll();
    if (m_configured && !m_currentOff.isNull()) {
        m_runner->executeCmd(new UHD::CStepperCmdNoMove(nullptr, m_executor.get(), m_currentOff, &m_position));
    }
    m_switchedOff = true;
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CNPXHandler::selectStrategy(std::int32_t position, std::int32_t target) const
{
    if (m_reduceSwing.isNull()) {
        return m_default;
    }
    const std::int32_t lo = std::min(m_ranges.deviceUnitRangeMin, m_ranges.deviceUnitRangeMax);
    const std::int32_t hi = std::max(m_ranges.deviceUnitRangeMin, m_ranges.deviceUnitRangeMax);
    const bool outwardsLow = target < position && position < lo + kReduceSwingMarginSteps;
    const bool outwardsHigh = target > position && position > hi - kReduceSwingMarginSteps;
    return outwardsLow || outwardsHigh ? m_reduceSwing : m_default;
}

std::string CNPXHandler::getSelectedWindow() const
{
    return m_selectedThickness != nullptr ? m_selectedThickness->getUMSWindow() : std::string();
}

void CNPXHandler::moveTo(std::int32_t steps, std::int32_t behavior)
{
    // Unconfigured there is no executor: see NOTE 1.
    if (!m_configured || steps == m_target) {
        return;
    }
    m_target = steps;
    if (m_switchedOff) {
        return; // the next calibration ends at the target
    }
    if (m_target == m_position && !m_runner->isBusy()) {
        return;
    }
    if (behavior != 0) {
        m_runner->abortAll();
    }
    m_runner->executeCmd(new UHD::CStepperCmdMove(behavior == 0 ? m_umsTrigger.get() : nullptr, m_executor.get(),
                                                  selectStrategy(m_position, m_target), m_target, &m_position,
                                                  m_calculator.get()));
}

void CNPXHandler::onMsgNPXMoveToPositionMm(NPXI::CMsgNPXMoveToPositionMm* message)
{
    const PARI::CNullableValue<std::int32_t> steps = NPXI::CMsgNPXStateChanged::mmToSteps(message->getMm());
    if (!steps.isNull()) {
        moveTo(steps.getValue(), message->getBehavior());
    }
}

void CNPXHandler::onMsgNPXMoveToPositionSteps(NPXI::CMsgNPXMoveToPositionSteps* message)
{
    moveTo(message->getPositionSteps(), message->getBehavior());
}

void CNPXHandler::onMsgNPXCalibrate(NPXI::CMsgNPXCalibrate* message)
{
    calibrate(message->getBehavior() != 0);
}

void CNPXHandler::onMsgNPXSetCurrent(NPXI::CMsgNPXSetCurrent* message)
{
    if (message->getCurrentSetting() != 0) {
        switchOff();
        return;
    }
    if (m_switchedOff) {
        m_switchedOff = false;
        calibrate(false);
    }
}

void CNPXHandler::onMsgNPXSetMaxTraversingRangeMm(NPXI::CMsgNPXSetMaxTraversingRangeMm* message)
{
    if (!m_configured || m_umsTrigger == nullptr) {
        return;
    }
    // The stroke is a length: its steps are measured from the step of 0 mm, not from the mapping's
    // origin (see NOTE 3).
    const PARI::CNullableValue<std::int32_t> converted = NPXI::CMsgNPXStateChanged::mmToSteps(message->getMaxStroke());
    const PARI::CNullableValue<std::int32_t> zero = NPXI::CMsgNPXStateChanged::mmToSteps(0.0F);
    if (converted.isNull() || zero.isNull()) {
        return;
    }
    // One step more than the stroke, in its direction.
    std::int64_t steps = std::int64_t(converted.getValue()) - zero.getValue();
    steps = std::llabs(steps >= 0 ? steps + 1 : steps - 1);
    steps = std::min<std::int64_t>(steps, m_ranges.getMaxTraversingSteps());
    const std::int32_t timeUs = m_calculator->getTraversingTime(static_cast<std::int32_t>(steps));
    m_umsTrigger->setMinWindowTime(static_cast<std::uint32_t>(std::max(timeUs, 0)));
}

void CNPXHandler::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (!m_configured || parameter.isNull()) {
        return;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull()) {
        return;
    }
    if (parameter->getId() == kThicknessParameter && PARI::CVariant::isScalarType(value->getType())) {
        selectThicknessTrigger(value->getFloat());
    } else if (parameter->getId() == kStrategyParameter && value->getType() == PARI::CVariant::eString) {
        selectStrategyByName(value->getString());
    }
}

void CNPXHandler::selectStrategyByName(const std::string& name)
{
    const MMU::CRcPtr<IOPI::IStepperRampStrategy> found = UHD::findStrategy(m_strategies, name);
    if (found.isNull()) {
        traceNpxError("NPX Strategy: " + name + " not found!");
        return;
    }
    if (!m_default.isNull() && m_default->getStrategyName() == found->getStrategyName()) {
        return;
    }
    m_default = found;
    m_calculator->calculate(m_default, m_ranges.getMaxTraversingSteps());
}

void CNPXHandler::selectThicknessTrigger(float thickness)
{
    if (m_selectedThickness != nullptr && m_selectedThickness->getFabricThicknessMin() <= thickness &&
        thickness <= m_selectedThickness->getFabricThicknessMax()) {
        return;
    }
    const auto found = std::find_if(
        m_thicknessTriggers.begin(), m_thicknessTriggers.end(),
        [thickness](const CStepperCmdTriggerThickness* item) { return item->getFabricThicknessMax() >= thickness; });
    if (found == m_thicknessTriggers.end()) {
        // The configuration covers too little: the window stays (see NOTE 2).
        traceNpxError("no StepperCmdTriggerThickness covers the fabric thickness " + std::to_string(thickness));
        return;
    }
    if (m_umsTrigger == nullptr) {
        m_umsTrigger = std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>((*found)->getUMSWindow());
        m_umsTrigger->setProbeOutput(m_probe);
        for (CStepperCmdTriggerThickness* item : m_thicknessTriggers) {
            item->setUmsTrigger(m_umsTrigger.get());
        }
    }
    if (*found != m_selectedThickness) {
        m_selectedThickness = *found;
        m_selectedThickness->activate();
    }
}

void CNPXHandler::onStepperCmdDone(UHD::IStepperCmd* command)
{
    settleStepper();
    m_position = command->getTargetPosition();
    sendState(PARI::CNullableValue<std::int32_t>(m_position));
}

void CNPXHandler::onStepperCmdFailed(UHD::IStepperCmd* command)
{
    traceNpxError("stepper command to " + std::to_string(command->getTargetPosition()) + " failed; position " +
                  std::to_string(m_position) + " and target " + std::to_string(m_target) + " kept");
}

void CNPXHandler::sendState(const PARI::CNullableValue<std::int32_t>& position)
{
    send(position, m_ranges.deviceUnitRangeMin, m_ranges.deviceUnitRangeMax, m_ranges.logicalUnitRangeMin,
         m_ranges.logicalUnitRangeMax, m_ranges.deviceUnitMappingOrigin, m_ranges.logicalUnitMappingOrigin);
}

} // namespace NPXZB2

// NOTE 1: a handler whose configuration could not be read or lacks a required strategy ignores
// set-points, calibrations and current changes: nothing reaches the runner without an executor
// and a strategy. Switching the current off is still remembered.
// NOTE 2: the thickness items must cover every thickness up to the largest measured one. When
// none covers it, the handler keeps the selected window (or none before the first selection) and
// says so in an Error trace, rather than touching an item that does not exist.
// NOTE 3: with a mapping centred on the needle's middle (-4.5 ... 4.5 mm over steps 0 ... 1152)
// 0 mm is step 576: converting the stroke as a position would ask the main shaft for the time of
// half the range even for a straight stitch, and hold the shaft to about 140 rpm in every mode.
// With the mapping's origin at 0 mm and step 0 both ways give the same steps.
