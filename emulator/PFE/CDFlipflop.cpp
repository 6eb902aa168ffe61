#include "emulator/PFE/CDFlipflop.h"

namespace PFE {

void CDFlipflop::resolveInputs()
{
    m_clock = addInput("InputClock");
    m_data = addInput("InputData");
    m_notReset = addInput("InputNotReset");
    m_notSet = addInput("InputNotSet");
}

double CDFlipflop::compute()
{
    // Not dirty any more: this is the previous output.
    double q = getValue();
    if (m_notSet->getValue() == 0.0) {
        q = 1.0;
    } else if (m_notReset->getValue() == 0.0) {
        q = 0.0;
    } else if (m_lastClock == 0.0 && m_clock->getValue() > 0.0) {
        q = m_data->getValue();
    }
    m_lastClock = m_clock->getValue();
    return q;
}

} // namespace PFE
