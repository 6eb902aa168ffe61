#include "persistence/PLA/InternalDeviceSupport.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace PLA {

PARI::VariantConstPtr knownNumber(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::VariantConstPtr();
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value.isNull() || !value->isNumeric() ? PARI::VariantConstPtr() : value;
}

std::int64_t leadingNumber(const std::string& text, std::size_t position)
{
    if (position >= text.size()) {
        return 0;
    }
    const long long value = std::strtoll(text.c_str() + position, nullptr, 10);
    return std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
}

} // namespace PLA
