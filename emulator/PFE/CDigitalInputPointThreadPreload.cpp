#include "emulator/PFE/CDigitalInputPointThreadPreload.h"

#include "emulator/PFE/ValueConversion.h"

namespace PFE {

bool CDigitalInputPointThreadPreload::read(std::int32_t& value)
{
    const double last = getLastValue();
    // One exchange: a flag that the network sets meanwhile is in this read or in the next one,
    // never lost.
    const std::uint32_t flags = m_flags.exchange(last != 0.0 ? kWasHigh : kWasLow);
    value = static_cast<std::int32_t>((lowBits32(last) & 1U) | flags);
    return true;
}

double CDigitalInputPointThreadPreload::compute()
{
    const double value = CDigitalInputPoint::compute();
    // Called while dirty: the cached value is still the previous one.
    const double previous = getLastValue();
    std::uint32_t seen = 0;
    if (value > 0.0) {
        seen = kWasHigh | (previous == 0.0 ? kRisingEdge : 0U);
    } else if (value == 0.0) {
        seen = kWasLow | (previous > 0.0 ? kFallingEdge : 0U);
    }
    m_flags.fetch_or(seen);
    return value;
}

} // namespace PFE
