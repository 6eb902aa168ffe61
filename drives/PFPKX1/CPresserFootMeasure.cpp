/*
 * Turns position counter readings into the foot's height and packs it with the shaft and stepper
 * values into the record that a control step computes from. An overlift edge is sampled in
 * onInterrupt, posted as an event and handled in onOverlift, which references the counter. Later,
 * update pulls the height through getMeasuredPositionMm, readRawPosition and wrap, which build on
 * that reference; a changed height is published on the way, so measuring has side effects. The
 * configuration has to be loaded before doInitialize, which hands copies of it to the position
 * object.
 */
#include "drives/PFPKX1/CPresserFootMeasure.h"

#include "drives/PFPKX1/PfpParameters.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "drives/PFPKX1/evPFPFootOverlift.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPI/points/ISpeedMeasuring.h"
#include "messaging/EXMI/CKVD_HwError.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "messaging/TCSI/CObservableLong.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdlib>

namespace PFPKX1 {

// onInterrupt takes this pool's used count as the number of edges still waiting.
MMU_DEFINE_POOLED_CLASS(evPFPFootOverlift, evPFPFootOverlift::kPoolSize)

namespace {

// The raw values last seen, for all measurements of the process (there is one).
std::int32_t s_lastRawRead = 0;
// Holds the value relative to the reference, while s_lastRawRead holds the counter's own reading;
// both serve to trace and announce changes instead of every reading.
std::int32_t s_lastRawMeasured = 0;

// Gives a middle of 128, so referencing works the same with no counter fitted.
constexpr std::int32_t kCountsWithoutCounter = 256;
constexpr float kFootPositionMin = 0.0F;
constexpr float kFootPositionMax = 20.0F;
// Stands for "no height announced yet". Stepper heights are clamped to 0 or more before the
// comparison, so the first one differs from it.
constexpr double kNoFootPosition = -1000.0;

// The point of that name as the kind T, checked and opened; ok turns false for a point of
// another kind or one that fails. A missing point is no error.
template <class T>
T* openOptionalPoint(const char* name, bool& ok)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    IOPI::IIOPoint* point = points != nullptr ? points->getIOPoint(name) : nullptr;
    if (point == nullptr) {
        return nullptr;
    }
    T* typed = T::fromIOPoint(point);
    // The order matters: a point that fails its check is not opened.
    if (typed == nullptr || !typed->check() || !typed->open()) {
        g_trace.line(TCSI::kTraceError, std::string("the IO point ") + name + " cannot be used");
        // The flag is cleared here but never set to true, so one flag can collect the result of
        // several calls, as in doInitialize.
        ok = false;
        return nullptr;
    }
    return typed;
}

} // namespace

// --- the position object ------------------------------------------------------------------------

CPresserFootMeasure::CPresserFootPosition::CPresserFootPosition(double calibrationPosition, double factor,
                                                                const SYMI::CConfirmationTokenPtr& token,
                                                                FwThread* thread)
    : FwReactive(thread), m_calibrationPosition(calibrationPosition), m_factor(factor),
      m_height(std::make_unique<TCSI::CObservableFloat>("PresserfootPosition[mm]", g_trace, 0.0F)),
      m_raw(std::make_unique<TCSI::CObservableLong>("RawPresserfootPosition[inc]", g_trace, 0))
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    m_overliftPoint =
        IOPI::IDigitalInput::fromIOPoint(points != nullptr ? points->getIOPoint(kOverliftPoint) : nullptr);
    // This flag is not passed on: an unusable counter is traced and then treated like a missing
    // one, with the stepper position in its place. Only a missing overlift sensor is reported
    // through the token.
    bool counterOk = true;
    m_counterPoint = openOptionalPoint<IOPI::IDigitalInput>(kCounterPoint, counterOk);
    const bool ok = m_overliftPoint != nullptr;
    if (ok) {
        m_overliftPoint->check();
        // Set after m_counterPoint, which onInterrupt reads on another thread, and before open, so
        // that an edge arriving right after opening finds its receiver.
        m_overliftPoint->setInterruptCB(this);
        m_overliftPoint->open();
    }
    PARI::CMsgPARParameterChanged::registerReceiver(
        kCalibrationPositionParameter, true,
        static_cast<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver*>(this));
    registerWindow(m_windowName, 0);
    if (!ok) {
        g_trace.line(TCSI::kTraceError, std::string("the overlift sensor ") + kOverliftPoint + " is missing");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
}

// Defined here because the unique_ptr members need the complete observable types to delete them.
CPresserFootMeasure::CPresserFootPosition::~CPresserFootPosition()
{
    // The point outlives this object's use of it, so it must not keep a callback pointer to a
    // destroyed object.
    if (m_overliftPoint != nullptr) {
        m_overliftPoint->setInterruptCB(nullptr);
    }
}

std::int32_t CPresserFootMeasure::CPresserFootPosition::counts() const
{
    return m_counterPoint != nullptr ? static_cast<std::int32_t>(m_counterPoint->getRangeMax()) + 1
                                     : kCountsWithoutCounter;
}

// Shifts a counter value by the reference offset and corrects it by one full turn of the counter
// when it leaves the range. With 256 counts and the first edge at 200 the offset is -72: 200 gives
// 128, and 10 gives -62, hence 194, which is 66 counts past the reference across the counter's
// overflow. One correction is enough, since the offset is at most half the counts in size.
std::int32_t CPresserFootMeasure::CPresserFootPosition::wrap(std::int32_t position) const
{
    const std::int32_t all = counts();
    std::int32_t v = position + m_refOffset;
    if (v > all) {
        v = position - all + m_refOffset;
    } else if (v < 0) {
        v = position + all + m_refOffset;
    }
    return v;
}

void CPresserFootMeasure::CPresserFootPosition::onInterrupt()
{
    // Stays 0 without a counter. Every edge then lands exactly on the reference, so no lost steps
    // are reported.
    std::int32_t position = 0;
    if (m_counterPoint != nullptr) {
        // Read here and carried in the event, because the foot may have moved on by the time the
        // pressure thread handles the edge.
        m_counterPoint->read(position);
    }
    std::int32_t in = 0;
    m_overliftPoint->read(in);
    if (evPFPFootOverlift::getPool().getUsedCount() > kMaxPendingEdges) {
        return; // see NOTE 1
    }
    TCSI_ASSERT(FwReactive::send(new evPFPFootOverlift(this, position, in != 0)));
}

std::int32_t CPresserFootMeasure::CPresserFootPosition::handleEvent(FwEvent* event)
{
    if (event->getId() == evPFPFootOverlift::kId) {
        auto* overlift = static_cast<evPFPFootOverlift*>(event);
        onOverlift(overlift->getPosition(), overlift->isIn());
    }
    // Other events are consumed too, without effect.
    return kConsumed;
}

void CPresserFootMeasure::CPresserFootPosition::onOverlift(std::int32_t position, bool in)
{
    g_trace.line(TCSI::kTraceInfo,
                 "Overlift Event on Position " + std::to_string(position) + " aIn: " + std::to_string(in ? 1 : 0));
    const std::int32_t half = counts() / 2;
    // The first edge with the sensor in defines the middle of the counter range as the reference.
    // For 256 counts and a position of 200 the offset becomes -72 and the bounds 118 and 138.
    // Centring leaves equal room for movement both ways before the value wraps.
    if (!m_referenced && in) {
        m_refOffset = half - position;
        m_referenced = true;
        m_upperBound = half + m_tolerance;
        m_lowerBound = half - m_tolerance;
    }
    m_overlift = in;
    updateConditionItem();
    // Edges out of the sensor update the condition but are not compared, as the reference was
    // taken on an edge in.
    if (!in) {
        return;
    }
    const std::int32_t v = wrap(position);
    // Compared as unsigned, as the counter's hardware does: a negative v counts as far above.
    const auto unsignedV = static_cast<std::uint32_t>(v);
    // The counter is referenced by now, if need be by this very edge, which then gives exactly the
    // middle and passes. With bounds 118 and 138, a later edge at 215 gives 143 and is reported
    // with a deviation of 15.
    if (unsignedV > static_cast<std::uint32_t>(m_upperBound) || unsignedV < static_cast<std::uint32_t>(m_lowerBound)) {
        reportLostSteps(v - half);
    }
}

// The reference is left as it is, so heights go on from the old offset and a later edge outside
// the bounds is reported again.
void CPresserFootMeasure::CPresserFootPosition::reportLostSteps(std::int32_t deviation)
{
    g_trace.line(TCSI::kTraceError, "Lost Steps! Deviation: " + std::to_string(deviation));
    EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance();
    if (manager != nullptr) {
        manager->onException(new EXMI::CKVD_HwError("PresserFootPosition lost steps", 1));
    }
}

void CPresserFootMeasure::CPresserFootPosition::updateConditionItem()
{
    // The condition is false while the sensor is in and the position window is not reached, and
    // true otherwise. It is sent on a change only; the initial state of -1 matches neither branch,
    // so the first evaluation always sends.
    if (m_overlift && !m_inWindow && m_conditionState != 0) {
        CMsgCCVConditionItemStateChangedSender::send(CCVI::ePresserFootNeedleBarClearance, false, false);
        m_conditionState = 0;
    } else if ((!m_overlift || m_inWindow) && m_conditionState != 1) {
        CMsgCCVConditionItemStateChangedSender::send(CCVI::ePresserFootNeedleBarClearance, true, false);
        m_conditionState = 1;
    }
}

void CPresserFootMeasure::CPresserFootPosition::onMsgUMSPositionWindowReached(
    UMSI::CMsgUMSPositionWindowReached* message)
{
    m_inWindow = message->isInWindow();
    updateConditionItem();
}

void CPresserFootMeasure::CPresserFootPosition::onMsgValue(MSGI::CMsgValue* message)
{
    if (message->getValueName() == "v_PFPCalibrationReset") {
        if (message->getValue() > 0) {
            // Referencing waits for the next edge in; until then getMeasuredPositionMm yields no
            // height.
            m_referenced = false;
        }
    } else if (message->getValueName() == "v_PFPMeasureFactor") {
        m_factor = message->getValue();
    }
}

void CPresserFootMeasure::CPresserFootPosition::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || parameter->getId() != kCalibrationPositionParameter) {
        return;
    }
    if (const std::optional<double> value = parameterNumber(parameter)) {
        // Mirrors the parameter about the nominal 10.5 mm: 11.0 gives 10.0, and 10.5 stays 10.5. A
        // larger parameter value therefore lowers the measured height.
        m_calibrationPosition = 2.0 * m_nominalCalibrationPosition - *value;
    }
}

bool CPresserFootMeasure::CPresserFootPosition::readRawPosition(std::int32_t& raw)
{
    if (m_counterPoint == nullptr) {
        return false;
    }
    m_counterPoint->read(raw);
    const std::int32_t v = wrap(raw);
    // Compared before raw is made relative below, so the trace and the observable show the
    // counter's own value.
    if (raw != s_lastRawRead) {
        m_raw->setValue(raw);
        g_trace.line(TCSI::kTraceInfo, "RawPosition: " + std::to_string(raw));
        s_lastRawRead = raw;
    }
    if (m_referenced) {
        raw = v - counts() / 2;
    }
    return true;
}

// Leaves mm as the caller set it when it has no height, so callers preset it.
bool CPresserFootMeasure::CPresserFootPosition::getMeasuredPositionMm(double& mm)
{
    std::int32_t raw = 0;
    if (m_referenced) {
        if (readRawPosition(raw)) {
            // With the default factor of -0.14 and calibration position of 10.5, the reference
            // itself is 10.5 mm and 50 counts above it are 10.5 - 7.0 = 3.5 mm.
            mm = static_cast<double>(raw) * m_factor + m_calibrationPosition;
        } else {
            // raw stays 0 in this branch and cannot show a change, so the height is compared with
            // the one last announced.
            const double last = lastParameterNumber(kFootPositionParameter).value_or(kNoFootPosition);
            const std::optional<double> stepper = lastParameterNumber(kStepperPositionParameter);
            if (!stepper) {
                // Referenced, but the stepper position has no number yet: mm is untouched and the
                // height counts as not valid.
                return false;
            }
            mm = *stepper < 0.0 ? 0.0 : *stepper;
            if (mm != last) {
                g_trace.line(TCSI::kTraceInfo, "aPosition: " + std::to_string(mm));
                announceHeight(mm);
            }
        }
    }
    if (raw != s_lastRawMeasured) {
        g_trace.line(TCSI::kTraceInfo, "PositionSteps: " + std::to_string(raw) + "aPosition: " + std::to_string(mm));
        announceHeight(mm);
        s_lastRawMeasured = raw;
    }
    return m_referenced;
}

void CPresserFootMeasure::CPresserFootPosition::announceHeight(double mm)
{
    m_height->setValue(static_cast<float>(mm));
    PARI::ParameterPtr parameter(new PARI::CParameter(kFootPositionParameter,
                                                      PARI::VariantPtr(new PARI::CVariant(static_cast<float>(mm))),
                                                      PARI::VariantPtr(new PARI::CVariant(kFootPositionMin)),
                                                      PARI::VariantPtr(new PARI::CVariant(kFootPositionMax))));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(parameter));
}

// --- the measure --------------------------------------------------------------------------------

CPresserFootMeasure::CPresserFootMeasure(FwThread* thread) : m_thread(thread) {}

CPresserFootMeasure::~CPresserFootMeasure() = default;

void CPresserFootMeasure::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CalibrationPosition", m_calibrationPosition);
    SERI::addSimple(context, "Factor", m_factor);
    SERI::addSimple(context, "Offset", m_offset);
    SERI::addSimple(context, "ExceptionRange", m_exceptionRange);
}

bool CPresserFootMeasure::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this, kClassName)) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " cannot be loaded");
        return false;
    }
    return true;
}

void CPresserFootMeasure::doInitialize(const SYMI::CConfirmationTokenPtr& token)
{
    bool ok = true;
    m_speed = openOptionalPoint<IOPI::ISpeedMeasuring>(kSpeedPoint, ok);
    m_machinePosition = openOptionalPoint<IOPI::IMachinePosition>(kMachinePositionPoint, ok);
    if (!ok && !token.isNull()) {
        token->reportFailure();
    }
    // Made even after a failure above, so that measuring still works with the points there are.
    // The calibration position and factor are passed by value: loading the configuration again
    // later does not reach this object.
    m_position = std::make_unique<CPresserFootPosition>(m_calibrationPosition, m_factor, token, m_thread);
}

void CPresserFootMeasure::update(PCSI::IPCSFabricThickness::CInput& record, double stepperMm, bool moving)
{
    std::int32_t speed = 0;
    if (m_speed != nullptr) {
        m_speed->getSpeed(speed);
    }
    std::int32_t count = 0;
    if (m_machinePosition != nullptr) {
        m_machinePosition->getPosition(count);
    }
    // The division is done in integers, so the angle is in whole degrees: 36 increments give 90,
    // and 1 increment gives 2, not 2.5.
    const auto angle = static_cast<float>(static_cast<std::uint32_t>(count * 360) / kShaftIncrements);
    double distance = 0.0;
    // The validity is not used: an unreferenced counter leaves the distance at 0.
    if (m_position != nullptr) {
        m_position->getMeasuredPositionMm(distance);
    }
    record = PCSI::IPCSFabricThickness::CInput(static_cast<float>(distance), speed, angle, false,
                                               static_cast<float>(stepperMm), moving);
}

void CPresserFootMeasure::getMeasuredPositionMm(double& mm)
{
    if (m_position != nullptr) {
        m_position->getMeasuredPositionMm(mm);
    }
}

} // namespace PFPKX1

// NOTE 1: the overlift sensor can chatter faster than the pressure thread handles its edges; past
// 50 waiting events further edges are dropped rather than filling the thread's queue, which is
// fatal when full.
