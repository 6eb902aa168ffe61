#include "emulator/PFE/CRotor.h"

#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/ExpressionLock.h"
#include "framework/OSSI/IOSServiceMGR.h"

namespace PFE {

namespace {
// The step of one tick: 10 000 us.
constexpr double kTickSeconds = 10000.0 / 1000000.0;
} // namespace

CRotor::CRotor()
{
    CMsgPFETick::CMsgPFETickReceiver::setSynchronous(true);
}

void CRotor::resolveInputs()
{
    readFloat("InitialValue", m_position);
    restoreValue(m_position);
    m_input = addInput("Input");
}

double CRotor::compute()
{
    if (m_input != nullptr && m_input->getValue() != 0.0) {
        CTickDemand::instance().request();
    }
    return m_position;
}

void CRotor::onMsgPFETick(CMsgPFETick*)
{
    // A tick can reach the nodes of a network that is still being read, or was refused.
    if (!isUsable()) {
        return;
    }
    CExpressionLock lock;
    if (m_firstTick) {
        m_firstTick = false;
        OSSI::getTimeStamp(m_lastTickStamp);
    } else {
        OSSI::getTimeStamp(m_lastTickStamp);
        m_position += m_input->getValue() * kTickSeconds;
        if (m_position >= 1.0) {
            m_position -= 1.0;
        } else if (m_position < 0.0) {
            m_position += 1.0;
        }
        update();
    }
    if (m_input->getValue() != 0.0) {
        CTickDemand::instance().keep();
    }
}

void CRotor::onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues*)
{
    saveValue();
}

} // namespace PFE
