#include "machine/EBYI/CEBYStitch.h"

namespace EBYI {

// Narrows the layer number to a byte: 254 stays 254, while 300 is stored as 255.
CEBYStitch::CEBYStitch(std::uint8_t x, std::uint8_t y, std::uint8_t function, std::int32_t layer)
    : m_x(x), m_y(y), m_function(function),
      m_layer(static_cast<std::uint8_t>(layer >= kLayerSaturated ? kLayerSaturated : layer))
{
}

} // namespace EBYI
