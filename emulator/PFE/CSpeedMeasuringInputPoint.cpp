#include "emulator/PFE/CSpeedMeasuringInputPoint.h"

#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/ValueConversion.h"
#include "io/IOPI/points/IInterruptCB.h"

#include <cmath>
#include <limits>

namespace PFE {

void CSpeedMeasuringInputPoint::resolveInputs()
{
    m_point.readAttributes(*this);
    COutputExpression::resolveInputs();
}

bool CSpeedMeasuringInputPoint::registerPoints()
{
    const bool registered = m_point.registerPoint(this, *this);
    return COutputExpression::registerPoints() && registered;
}

void CSpeedMeasuringInputPoint::onValueChanged(double)
{
    if (m_interruptCB != nullptr) {
        m_interruptCB->onInterrupt();
    }
}

bool CSpeedMeasuringInputPoint::getSpeed(std::int32_t& speed)
{
    speed = static_cast<std::int32_t>(lowBits32(getLastValue()));
    return true;
}

bool CSpeedMeasuringInputPoint::getPeriod(std::int32_t& periodUs)
{
    constexpr double kMicrosecondsPerMinute = 60.0e6;
    const double period = kMicrosecondsPerMinute / std::fabs(getLastValue());
    // A standing shaft has no period, nor one slower than the 32-bit microseconds hold.
    if (!(period >= 1.0 && period <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        periodUs = 0;
        return false;
    }
    periodUs = static_cast<std::int32_t>(std::lround(period));
    return true;
}

bool CSpeedMeasuringInputPoint::setInterruptCB(IOPI::IInterruptCB* callback)
{
    CExpressionLock lock;
    m_interruptCB = callback;
    return true;
}

} // namespace PFE
