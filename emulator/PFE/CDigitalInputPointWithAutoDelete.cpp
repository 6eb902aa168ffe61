#include "emulator/PFE/CDigitalInputPointWithAutoDelete.h"

#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/ValueConversion.h"

namespace PFE {

void CDigitalInputPointWithAutoDelete::resolveInputs()
{
    CDigitalInputPoint::resolveInputs();
    readUnsigned("AutoDeleteMask", m_autoDeleteMask);
}

bool CDigitalInputPointWithAutoDelete::read(std::int32_t& value)
{
    CExpressionLock lock;
    const std::uint32_t current = lowBits32(getValue());
    value = static_cast<std::int32_t>((current & ~m_autoDeleteMask) | m_latchedBits);
    m_latchedBits = 0;
    return true;
}

void CDigitalInputPointWithAutoDelete::onValueChanged(double value)
{
    m_latchedBits |= lowBits32(value) & m_autoDeleteMask;
}

} // namespace PFE
