#include "ui/UIF/models/CUIFPropertyValue.h"

#include <cmath>

namespace UIF {

bool CUIFPropertyValue::getInteger(std::int32_t& out) const
{
    if (m_kind == kInteger) {
        out = m_integer;
        return true;
    }
    // 2147483648.0F is the first float past the range; the lowest value is exact.
    if (m_kind != kFloat || !(m_float >= -2147483648.0F && m_float < 2147483648.0F) || std::trunc(m_float) != m_float) {
        return false;
    }
    out = static_cast<std::int32_t>(m_float);
    return true;
}

bool CUIFPropertyValue::getFloat(float& out) const
{
    if (m_kind == kText) {
        return false;
    }
    out = m_kind == kInteger ? static_cast<float>(m_integer) : m_float;
    return true;
}

} // namespace UIF
