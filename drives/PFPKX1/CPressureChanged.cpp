/*
 * Reads the pressure limits and turns a percentage into a nominal pressure.
 */
#include "drives/PFPKX1/CPressureChanged.h"

#include "serialisation/SERI/AddSimple.h"

namespace PFPKX1 {

void CPressureChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PressureMin", m_pressureMin);
    SERI::addSimple(context, "PressureMax", m_pressureMax);
}

void CPressureChanged::setPercent(std::int32_t percent)
{
    // Multiplying first keeps the fraction: 17000 × 50 ÷ 100 + 5000 = 13500.
    m_current = (m_pressureMax - m_pressureMin) * percent / 100 + m_pressureMin;
}

} // namespace PFPKX1
