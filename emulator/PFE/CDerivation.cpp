#include "emulator/PFE/CDerivation.h"

#include "emulator/PFE/ExpressionLock.h"

#include <cmath>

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
    readFloat("TimeOut", m_timeOut);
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
    return m_output;
}

void CDerivation::onMsgPFETick(CMsgPFETick*)
{
    // A tick can reach the nodes of a network that is still being read, or was refused.
    if (!isUsable()) {
        return;
    }
    CExpressionLock lock;
    ++m_tickCount;
    if (static_cast<double>(m_tickCount) >= std::trunc(m_timeOut * kTicksPerSecond)) {
        update();
    }
}

} // namespace PFE
