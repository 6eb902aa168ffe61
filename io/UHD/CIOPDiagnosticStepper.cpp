/*
 * Runs the stored ramp strategy with itself as callback, collects the step times it reports, and
 * sends them as one list per prepareMotion call.
 */
#include "io/UHD/CIOPDiagnosticStepper.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace UHD {

CIOPDiagnosticStepper::CIOPDiagnosticStepper(std::string stepperName) : m_stepperName(std::move(stepperName)) {}

void CIOPDiagnosticStepper::addStep(std::uint16_t stepTimeUs)
{
    // After beginRepeat(3), addStep(500) appends 500 three times; a zero or negative count appends
    // nothing, since the cast would otherwise make it huge.
    m_stepTimes.insert(m_stepTimes.end(), static_cast<std::size_t>(std::max(m_repeatCount, 0)), stepTimeUs);
}

bool CIOPDiagnosticStepper::prepareMotion(std::int32_t steps, std::int32_t timeUs)
{
    if (m_strategy.isNull()) {
        return false;
    }
    m_stepTimes.clear();
    std::int32_t stepsLeft = std::abs(steps);
    m_strategy->calculate(stepsLeft, timeUs, this);
    send(m_stepperName, m_stepTimes);
    m_stepTimes.clear();
    return true;
}

void CIOPDiagnosticStepper::setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy)
{
    m_strategy = std::move(strategy);
}

} // namespace UHD
