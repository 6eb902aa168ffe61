#include "parameters/PARI/CVariant.h"

#include "messaging/TCSI/assertionFailed.h"

#include <cmath>
#include <limits>

namespace PARI {

CVariant::CVariant(bool value) : m_type(eBool), m_long(value ? 1 : 0) {}

CVariant::CVariant(std::int32_t value) : m_type(eLong), m_long(value) {}

CVariant::CVariant(float value) : m_type(eFloat), m_float(value) {}

std::int32_t CVariant::getLong() const
{
    switch (m_type) {
    case eBool:
    case eLong:
        return m_long;
    case eFloat: {
        // A float outside the range of a long has no defined conversion: hold it to the range.
        if (std::isnan(m_float)) {
            return 0;
        }
        constexpr double kMin = std::numeric_limits<std::int32_t>::min();
        constexpr double kMax = std::numeric_limits<std::int32_t>::max();
        const double value = std::trunc(static_cast<double>(m_float));
        if (value <= kMin) {
            return std::numeric_limits<std::int32_t>::min();
        }
        if (value >= kMax) {
            return std::numeric_limits<std::int32_t>::max();
        }
        return static_cast<std::int32_t>(value);
    }
    default:
        TCSI_ASSERT(false && "variant without a long value");
        return 0;
    }
}

} // namespace PARI
