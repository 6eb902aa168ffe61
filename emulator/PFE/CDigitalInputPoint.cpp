#include "emulator/PFE/CDigitalInputPoint.h"

#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/ValueConversion.h"
#include "io/IOPI/points/IInterruptCB.h"

namespace PFE {

bool CDigitalInputPoint::read(std::int32_t& value)
{
    value = static_cast<std::int32_t>(lowBits32(getLastValue()));
    return true;
}

bool CDigitalInputPoint::setInterruptCB(IOPI::IInterruptCB* callback)
{
    CExpressionLock lock;
    m_interruptCB = callback;
    return true;
}

void CDigitalInputPoint::onValueChanged(double)
{
    if (m_interruptCB != nullptr) {
        m_interruptCB->onInterrupt();
    }
}

} // namespace PFE
