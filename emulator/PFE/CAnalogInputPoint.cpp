#include "emulator/PFE/CAnalogInputPoint.h"

#include "emulator/PFE/ValueConversion.h"

namespace PFE {

bool CAnalogInputPoint::read(std::int32_t& value, int)
{
    value = static_cast<std::int32_t>(lowBits32(getLastValue()));
    return true;
}

} // namespace PFE
