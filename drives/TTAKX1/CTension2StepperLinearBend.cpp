/*
 * Converts between tensions in tenths and stepper steps along a line with one bend. Each
 * conversion first calls prepare, which reads two calibrated step positions from the parameters
 * and derives the slope and offsets that both directions share as members. If those positions are
 * unusable, fallBackToDefaults tries the default values of the parameters.
 */
#include "drives/TTAKX1/CTension2StepperLinearBend.h"

#include "drives/TTAKX1/TtaParameters.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/AddSimple.h"

#include <cmath>

namespace TTAKX1 {

void CTTAHandler::CTension2StepperLinearBend::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CalibrationTensionLow", m_tensionLow);
    SERI::addSimple(context, "CalibrationTensionHigh", m_tensionHigh);
    SERI::addSimple(context, "TensionTurningPoint", m_turningPoint);
    SERI::addSimple(context, "TensionHighFactor", m_highFactor);
}

bool CTTAHandler::CTension2StepperLinearBend::toStepperPosition(double tensionTimes10, std::int32_t& steps)
{
    if (!prepare()) {
        return false;
    }
    // Both formulas give the same steps at the turning point. A NaN tension takes the upper one
    // and stays NaN until roundedSteps.
    const double s = tensionTimes10 <= m_turningPoint ? m_slope * tensionTimes10 + m_lowOffset
                                                      : m_slope * m_highFactor * tensionTimes10 + m_highOffset;
    return roundedSteps(s, steps);
}

bool CTTAHandler::CTension2StepperLinearBend::toTension(std::int32_t steps, double& tensionTimes10)
{
    if (!prepare()) {
        return false;
    }
    if (steps <= m_stepsAtTurningPoint) {
        tensionTimes10 = (steps - m_lowOffset) / m_slope;
        return true;
    }
    // A flat upper segment (factor 0) reaches no position above the turning point.
    const double upperSlope = m_slope * m_highFactor;
    if (!(upperSlope > 0.0)) {
        return false;
    }
    tensionTimes10 = (steps - m_highOffset) / upperSlope;
    return true;
}

bool CTTAHandler::CTension2StepperLinearBend::prepare()
{
    const std::optional<std::int32_t> low = lastLongParameter(kLowerStepsId);
    const std::optional<std::int32_t> high = lastLongParameter(kHigherStepsId);
    // Whether the calibration is marked done does not matter here, only that the flag is known.
    const bool found = !lastParameterValue(kStepsDoneId).isNull() && low && high;
    if (found) {
        m_lowSteps = *low;
        m_highSteps = *high;
    }
    // Equal steps for two tensions would give a slope of 0, so they are treated like missing ones.
    if (!found || m_highSteps == m_lowSteps) {
        fallBackToDefaults();
    }
    if (m_tensionHigh == m_tensionLow) {
        return false;
    }
    const double d = m_highSteps - m_lowSteps;
    if (m_tensionHigh <= m_turningPoint && m_tensionLow <= m_turningPoint) {
        m_slope = d / (m_tensionHigh - m_tensionLow);
    } else if (m_tensionHigh <= m_turningPoint) {
        m_slope = d / ((m_tensionHigh - m_tensionLow) * m_highFactor);
    } else {
        // Tension above the bend counts by the factor. With low 10, high 50, bend 30, factor 2 and
        // steps 100 to 700, the slope is 600 / (20 + 20 * 2) = 10.
        m_slope = d / ((m_turningPoint - m_tensionLow) + (m_tensionHigh - m_turningPoint) * m_highFactor);
    }
    m_lowOffset = m_lowSteps - m_slope * m_tensionLow;
    // Not finite: the configuration's factor made the divisor 0.
    if (!(m_slope > 0.0) || !std::isfinite(m_slope)) {
        return false;
    }
    m_stepsAtTurningPoint = m_slope * m_turningPoint + m_lowOffset;
    // Joins the upper line to the lower one at the bend. In the same example the bend lies at 300
    // steps and the offset is 300 - 10 * 2 * 30 = -300, so tension 50 gives 20 * 50 - 300 = 700.
    m_highOffset = m_stepsAtTurningPoint - m_slope * m_highFactor * m_turningPoint;
    return true;
}

// Puts the default steps into the members, and writes parameters only if the calibration was
// marked done. Once that flag has become false, later conversions send nothing more.
void CTTAHandler::CTension2StepperLinearBend::fallBackToDefaults()
{
    const std::optional<bool> done = lastBoolParameter(kStepsDoneId);
    if (!done) {
        return;
    }
    const bool wasDone = *done;
    if (wasDone) {
        CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(new PARI::CParameter(
            kStepsDoneId, PARI::VariantPtr(new PARI::CVariant(false)), PARI::VariantPtr(new PARI::CVariant(false)),
            PARI::VariantPtr(new PARI::CVariant(true)))));
    }
    for (const std::uint16_t id : {kLowerStepsId, kHigherStepsId}) {
        const PARI::ParameterConstPtr last = PARI::CMsgPARParameterChanged::getParameter(id);
        if (last.isNull()) {
            return;
        }
        // Works on a clone, so the last known parameter stays untouched while the copy supplies
        // the default and may be sent.
        const PARI::ParameterPtr copy = last->clone();
        copy->clearTempValue();
        const PARI::VariantConstPtr factory = copy->getValue(PARI::CParameter::eDefaultLayer, false);
        if (!PARI::CParameter::hasValue(copy, PARI::CParameter::eTemporaryLayer, true) || factory.isNull() ||
            !PARI::CVariant::isScalarType(factory->getType())) {
            return;
        }
        (id == kLowerStepsId ? m_lowSteps : m_highSteps) = factory->getLong();
        if (wasDone) {
            CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(copy));
        }
    }
    // Comes after the change requests it is meant to save; an early return above skips it.
    if (wasDone) {
        CMsgPARSaveParameterSettingsSender::send();
    }
}

} // namespace TTAKX1
