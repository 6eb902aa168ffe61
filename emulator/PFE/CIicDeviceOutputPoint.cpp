#include "emulator/PFE/CIicDeviceOutputPoint.h"

namespace PFE {

void CIicDeviceOutputPoint::resolveInputs()
{
    m_helper.readAttributes(*this);
}

bool CIicDeviceOutputPoint::registerPoints()
{
    const bool registered = m_helper.registerPoint(this, *this);
    return CExpression::registerPoints() && registered;
}

} // namespace PFE
