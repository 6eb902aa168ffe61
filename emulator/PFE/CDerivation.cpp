#include "emulator/PFE/CDerivation.h"

#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/ExpressionLock.h"

#include <cmath>
#include <limits>

namespace PFE {

namespace {
// Ticks per second: one every 10 ms.
constexpr double kTicksPerSecond = 100.0;
} // namespace

CDerivation::CDerivation()
{
    setSynchronous(true);
}

void CDerivation::resolveInputs()
{
    m_input = addInput("Input");
    double timeOut = 0.0;
    if (!readFloat("TimeOut", timeOut)) {
        return;
    }
    if (!std::isfinite(timeOut) || timeOut < 0.0) {
        reportError("TimeOut must be a finite number of seconds, at least 0");
        return;
    }
    const double ticks = std::trunc(timeOut * kTicksPerSecond);
    constexpr int kMaxTicks = std::numeric_limits<int>::max();
    m_timeOutTicks = ticks >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<int>(ticks);
}

double CDerivation::compute()
{
    m_tickCount = 0;
    const double input = m_input->getValue();
    if (m_first) {
        m_first = false;
        m_lastInput = input;
        m_output = 0.0;
        return m_output;
    }
    double change = input - m_lastInput;
    if (change != 0.0) {
        if (change > 0.5) {
            change -= 1.0;
        } else if (change < -0.5) {
            change += 1.0;
        }
        m_lastInput = input;
    }
    m_output = change;
    if (m_output != 0.0) {
        // The change falls back to 0 on a tick.
        CTickDemand::instance().request();
    }
    return m_output;
}

void CDerivation::onMsgPFETick(CMsgPFETick*)
{
    // A tick can reach the nodes of a network that is still being read, or was refused.
    if (!isUsable()) {
        return;
    }
    CExpressionLock lock;
    if (m_tickCount < std::numeric_limits<int>::max()) {
        ++m_tickCount;
    }
    if (m_tickCount >= m_timeOutTicks) {
        update();
    }
    if (m_output != 0.0) {
        CTickDemand::instance().keep();
    }
}

} // namespace PFE
