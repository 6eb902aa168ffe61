/*
 * Converts a thread tension to a stepper position and back along a configured straight line, with
 * the user's adjustment added to the position. Reading the configuration fills the bounds and
 * fails the stream when a pair is empty; both conversions test the range again, because a fresh
 * object has all its bounds at zero. The adjustment is looked up on each call, so a changed
 * parameter acts on the next conversion. When a conversion returns false, its output argument
 * keeps its old value.
 */
#include "drives/TTAKX1/CTension2StepperZB.h"

#include "drives/TTAKX1/TtaParameters.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TTAKX1 {

void CTTAHandler::CTension2StepperZB::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TensionMin", m_tensionMin);
    SERI::addSimple(context, "TensionMax", m_tensionMax);
    SERI::addSimple(context, "StepMin", m_stepMin);
    SERI::addSimple(context, "StepMax", m_stepMax);
}

SERI::IInputStreamer& CTTAHandler::CTension2StepperZB::readFrom(SERI::IInputStreamer& streamer)
{
    ITension2StepperPosition::readFrom(streamer);
    // An empty range has no line through it: both conversions would divide by zero.
    if (streamer.getStatus() == SERI::kStreamGood && !hasRange()) {
        streamer.fail(SERI::kStreamFormatError, "Tension2StepperZB: TensionMin/TensionMax or StepMin/StepMax equal");
    }
    return streamer;
}

bool CTTAHandler::CTension2StepperZB::toStepperPosition(double tensionTimes10, std::int32_t& steps)
{
    if (!hasRange() || std::isnan(tensionTimes10)) {
        return false;
    }
    double tension = tensionTimes10 / 10.0;
    if (tension > m_tensionMax) {
        tension = m_tensionMax;
    }
    if (tension < m_tensionMin) {
        tension = m_tensionMin;
    }
    const std::optional<std::int32_t> adjustment = lastLongParameter(kAdjustmentId);
    if (!adjustment) {
        return false;
    }
    // The first bound becomes a double before the subtraction, so bounds far apart cannot overflow
    // 32 bits. With tensions 0 to 10 and steps 100 to 300, an input of 45 becomes 4.5, then 200 *
    // 4.5 / 10 = 90, and 190 once StepMin is added.
    const double s = (static_cast<double>(m_stepMax) - m_stepMin) * tension / (m_tensionMax - m_tensionMin);
    std::int32_t rounded = 0;
    if (!roundedSteps(s, rounded)) {
        return false;
    }
    // Summed in 64 bits, so neither StepMin nor the adjustment can overflow before the range check
    // below.
    std::int64_t result = std::int64_t{rounded} + m_stepMin;
    if (result > m_stepMax) {
        result = m_stepMax;
    }
    if (result < m_stepMin) {
        result = m_stepMin;
    }
    // After the limits: the handler's device range holds the shifted position, as long as the
    // adjustment (a parameter) leaves it within 32 bits.
    result += *adjustment;
    if (result < INT32_MIN || result > INT32_MAX) {
        return false;
    }
    steps = static_cast<std::int32_t>(result);
    return true;
}

bool CTTAHandler::CTension2StepperZB::toTension(std::int32_t steps, double& tensionTimes10)
{
    if (!hasRange()) {
        return false;
    }
    const std::optional<std::int32_t> adjustment = lastLongParameter(kAdjustmentId);
    if (!adjustment) {
        return false;
    }
    // std::clamp needs its lower bound first, so the pair is sorted.
    const std::int32_t low = std::min(m_stepMin, m_stepMax);
    const std::int32_t high = std::max(m_stepMin, m_stepMax);
    const double unshifted = std::clamp(static_cast<double>(steps) - *adjustment, double(low), double(high));
    double tension =
        (unshifted - m_stepMin) * (m_tensionMax - m_tensionMin) / static_cast<double>(m_stepMax - m_stepMin);
    tension = std::clamp(tension, std::min(m_tensionMin, m_tensionMax), std::max(m_tensionMin, m_tensionMax));
    tensionTimes10 = tension * 10.0;
    return true;
}

} // namespace TTAKX1
