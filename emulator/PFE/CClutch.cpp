#include "emulator/PFE/CClutch.h"

namespace PFE {

void CClutch::resolveInputs()
{
    readFloat("InitialValue", m_initialValue);
    restoreValue(m_initialValue);
    readFloat("MinValue", m_minValue);
    readFloat("MaxValue", m_maxValue);
    m_declutch = addInput("InputDeclutch");
    m_input = addInput("InputValue");
}

double CClutch::compute()
{
    const double input = m_input->getValue();
    if (m_first) {
        m_first = false;
        m_output = m_initialValue;
    } else if (m_declutch->getValue() == 0.0) {
        double change = input - m_lastInput;
        if (change > 0.5) {
            change -= 1.0;
        } else if (change <= -0.5) {
            change += 1.0;
        }
        m_output += change;
        if (m_minValue != m_maxValue) {
            if (m_output < m_minValue) {
                m_output = m_minValue;
            } else if (m_output > m_maxValue) {
                m_output = m_maxValue;
            }
        }
        if (m_output >= 1.0) {
            m_output -= 1.0;
        } else if (m_output < 0.0) {
            m_output += 1.0;
        }
    }
    m_lastInput = input;
    return m_output;
}

void CClutch::onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues*)
{
    saveValue();
}

} // namespace PFE
