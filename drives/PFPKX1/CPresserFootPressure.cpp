/*
 * Runs the presser foot as a statechart driven by a cyclic timer, in which the same timer event
 * measures in PositionPresserFoot and computes and moves in ControlPressure. Move requests and
 * control unit messages switch between the two, and stepper reports can lead back into control
 * once the foot has arrived in range. The control unit, measure and stepper are owned here;
 * m_record carries the measurement from one to the next. The expected order is readConfiguration,
 * then initialize, which starts the timer and the statechart last.
 */
#include "drives/PFPKX1/CPresserFootPressure.h"

#include "drives/PFPKX1/CPresserFootControlUnit.h"
#include "drives/PFPKX1/CPresserFootMeasure.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>
#include <optional>
#include <string>

namespace PFPKX1 {

CPresserFootPressure::CPresserFootPressure(FwThread* thread)
    : FwReactive(thread, false),
      m_positionPresserFoot(this, &m_root, &m_root,
                            {&CPresserFootPressure::onPositionPresserFoot, &CPresserFootPressure::measurementStep}),
      m_controlPressureFrame(this, &m_root, {&CPresserFootPressure::onControlPressureFrame}),
      m_wait(this, &m_controlPressureFrame, &m_root, {&CPresserFootPressure::onWait}),
      m_controlPressure(this, &m_controlPressureFrame, &m_root, {&CPresserFootPressure::onControlPressure}),
      m_controlUnit(std::make_unique<CPresserFootControlUnit>()),
      m_measure(std::make_unique<CPresserFootMeasure>(thread)),
      m_stepper(std::make_unique<CPFPStepperHandler>(*this, thread))
{
    m_root.setDefault(&m_positionPresserFoot);
    // Control is entered through the wait state, so the first timer event after entry only moves
    // on to ControlPressure, and the second one does the first control step.
    m_controlPressureFrame.setDefault(&m_wait);
    setRootState(&m_root);
}

CPresserFootPressure::~CPresserFootPressure()
{
    // Stopped first, so that no new timer period starts while the parts are taken down.
    stopTimer();
    // The stepper reports to this statechart: it goes first.
    m_stepper.reset();
    // The states are members and are destroyed before the FwReactive base, which must not keep a
    // pointer to them.
    setRootState(nullptr);
}

void CPresserFootPressure::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeMs", m_timeMs);
    SERI::addSimple(context, "PressureRangeBegin", m_pressureRangeBegin);
    SERI::addSimple(context, "PressureRangeEnd", m_pressureRangeEnd);
}

bool CPresserFootPressure::checkConfiguration() const
{
    // Also guards the cast to unsigned in initialize, where a negative period would become a huge
    // one.
    if (m_timeMs <= 0 || m_timeMs > kMaxTimeMs) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + ": TimeMs " + std::to_string(m_timeMs) +
                                            " is no period of the control timer");
        return false;
    }
    return true;
}

bool CPresserFootPressure::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    bool ok = persistence != nullptr && persistence->loadObject(*this, kClassName);
    if (!ok) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " cannot be loaded");
    }
    // The call stands left of "&& ok" here and below, so that each part is still checked or loaded
    // after an earlier failure; the other way round, the first failure would skip the rest.
    ok = checkConfiguration() && ok;
    ok = m_stepper->readConfiguration() && ok;
    ok = m_measure->readConfiguration() && ok;
    ok = m_controlUnit->readConfiguration() && ok;
    return ok;
}

void CPresserFootPressure::initialize(SYMI::CConfirmationTokenPtr token)
{
    // The states use all three parts, so these are initialised before the timer and the statechart
    // start.
    m_controlUnit->doInitialize(token);
    m_stepper->doInitialize(token);
    m_measure->doInitialize(token);
    // A period out of range starts no timer and is not reported again, as readConfiguration has
    // already failed for it. The statechart then runs without measurement or control steps.
    if (m_timeMs > 0 && m_timeMs <= kMaxTimeMs && !tryStartCyclicTimer(static_cast<std::uint32_t>(m_timeMs))) {
        g_trace.line(TCSI::kTraceError, "the control timer cannot be started");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    TCSI_ASSERT(startBehavior());
}

void CPresserFootPressure::calibrate(SYMI::CConfirmationTokenPtr token)
{
    m_stepper->doCalibrate(token);
}

void CPresserFootPressure::prepareTerminate(SYMI::CConfirmationTokenPtr)
{
    // Ends the cyclic measurement and control steps; messages are still handled.
    stopTimer();
}

// --- states -------------------------------------------------------------------------------------

void CPresserFootPressure::generate(FwEvent&& event)
{
    // Only the id reaches the states, so an event cannot carry data to them.
    dispatchToRoot(event.getId());
}

std::int32_t CPresserFootPressure::onPositionPresserFoot(std::int32_t eventId)
{
    switch (eventId) {
    case kToTimer:
        // The transition to the same state is what runs measurementStep, which the constructor
        // registers with this state.
        FWK::changeState(&m_root, &m_positionPresserFoot);
        return kConsumed;
    case kToInPressureRange:
        FWK::changeState(&m_root, &m_controlPressureFrame);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CPresserFootPressure::onControlPressureFrame(std::int32_t eventId)
{
    // Takes the event for both inner states, which leave it unconsumed. A repeated
    // toInPressureRange is not taken by any of the three, so it does not restart a running
    // control.
    if (eventId != kToOffPressureRange) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, &m_positionPresserFoot);
    return kConsumed;
}

std::int32_t CPresserFootPressure::onWait(std::int32_t eventId)
{
    if (eventId != kToTimer) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, &m_controlPressure);
    return kConsumed;
}

std::int32_t CPresserFootPressure::onControlPressure(std::int32_t eventId)
{
    if (eventId != kToTimer) {
        return kNotConsumed;
    }
    controlStep();
    FWK::changeState(&m_root, &m_controlPressure);
    return kConsumed;
}

// Moves nothing, but keeps the record current, and through update the published foot height as
// well.
void CPresserFootPressure::measurementStep()
{
    double mm = 0.0;
    const bool valid = m_stepper->getPositionMm(mm);
    m_measure->update(m_record, mm, !valid);
}

void CPresserFootPressure::controlStep()
{
    double mm = 0.0;
    float newHeight = 0.0F;
    const bool valid = m_stepper->getPositionMm(mm);
    // Without a valid stepper position the record marks the stepper as moving; the step is still
    // computed.
    m_measure->update(m_record, mm, !valid);
    if (!m_controlUnit->compute(m_record, newHeight) || mm == static_cast<double>(newHeight)) {
        return;
    }
    const std::optional<std::int32_t> steps = m_stepper->mmToSteps(newHeight);
    // Control must not take the foot out of the pressure range. A height without a step position
    // or outside the range is dropped, the stepper stays as it is, and the next timer event
    // computes afresh.
    if (steps && inRange(*steps)) {
        m_stepper->moveToPositionMm(newHeight);
    }
}

// --- messages -----------------------------------------------------------------------------------

void CPresserFootPressure::sendState(const PARI::CNullableValue<std::int32_t>& position,
                                     const PARI::CNullableValue<std::int32_t>& nextPosition)
{
    CMsgPFPStepperStateChangedSender::send(position, nextPosition, m_stepper->getMinSteps(), m_stepper->getMaxSteps());
}

// Decides whether a requested move is carried out. While ControlPressure is active and the control
// unit is on, a target in range is not driven to, because control sets the height; it is reported
// as reached instead. A target out of range ends control first.
template <class Move>
void CPresserFootPressure::onMoveRequest(std::int32_t steps, Move move)
{
    if (!m_controlPressure.isActive()) {
        move(); // see NOTE 1
        return;
    }
    if (PFPI::CMsgPFPControlUnit::getLastActive() && inRange(steps)) {
        sendState(PARI::CNullableValue<std::int32_t>(steps), PARI::CNullableValue<std::int32_t>());
        return;
    }
    // Must come before the move: PositionPresserFoot has to be active for the stepper's reports to
    // be passed on, and no further control step may override the requested position.
    generate(toOffPressureRange_CPresserFootPressure_Event());
    move();
}

void CPresserFootPressure::onMsgPFPStepperMoveToPosition(PFPI::CMsgPFPStepperMoveToPosition* message)
{
    const std::int32_t steps = message->getPositionSteps();
    onMoveRequest(steps, [this, steps] { m_stepper->moveToPositionSteps(steps); });
}

void CPresserFootPressure::onMsgPFPStepperMoveToPositionMm(PFPI::CMsgPFPStepperMoveToPositionMm* message)
{
    const double mm = message->getPositionMm();
    const std::optional<std::int32_t> steps = m_stepper->mmToSteps(mm);
    if (!steps) {
        // From a script or the PC link: not finite, or too far off for a step position.
        g_trace.line(TCSI::kTraceError,
                     "CMsgPFPStepperMoveToPositionMm " + std::to_string(mm) + " mm has no step position: no move");
        return;
    }
    // The steps serve the range decision alone; the stepper gets the height as requested.
    onMoveRequest(*steps, [this, mm] { m_stepper->moveToPositionMm(mm); });
}

void CPresserFootPressure::onMsgPFPStepperCalibrate(PFPI::CMsgPFPStepperCalibrate* message)
{
    m_stepper->calibrate(message->isImmediate());
}

void CPresserFootPressure::onMsgPFPControlUnit(PFPI::CMsgPFPControlUnit* message)
{
    if (message->isActive()) {
        // Enters control without looking at the current position, unlike onStepperStateChanged.
        generate(toInPressureRange_CPresserFootPressure_Event());
    } else {
        generate(toOffPressureRange_CPresserFootPressure_Event());
    }
}

void CPresserFootPressure::onTimeout(MSGI::CMsgTimer*)
{
    generate(toTimer_CPresserFootPressure_Event());
}

void CPresserFootPressure::onStepperStateChanged(PARI::CNullableValue<std::int32_t> position,
                                                 PARI::CNullableValue<std::int32_t> nextPosition)
{
    if (!m_positionPresserFoot.isActive()) {
        return;
    }
    // A position without a next one means the foot has arrived. If it stands in range with the
    // control unit on, control resumes, so a move out of range suspends control until a later move
    // ends in range.
    if (!position.isNull() && nextPosition.isNull() && PFPI::CMsgPFPControlUnit::getLastActive() &&
        inRange(position.getValue())) {
        generate(toInPressureRange_CPresserFootPressure_Event());
    }
    // Sent even when the lines above have just switched to control, so the arrival itself is still
    // reported.
    sendState(position, nextPosition);
}

} // namespace PFPKX1

// NOTE 1: while the statechart waits in ControlPressureFrame's wait state (and before it starts) a
// move goes straight to the stepper, and the stepper's reports are dropped, since only
// PositionPresserFoot passes them on: no state message reports such a move.
