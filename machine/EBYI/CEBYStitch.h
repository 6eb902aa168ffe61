#pragma once
// One stitch of the stitch data handed to the embroidery module: its X and Y values and function
// code as the design's stitch iterator delivers them, and the number of its colour layer, which a
// byte holds up to 255 (larger numbers are stored as 255; CEBYStitches finds their layer).
#include <cstdint>

namespace EBYI {

class CEBYStitch {
public:
    CEBYStitch() = default;
    // A layer number of 255 or more is kept as 255.
    CEBYStitch(std::uint8_t x, std::uint8_t y, std::uint8_t function, std::int32_t layer);

    // The layer byte of a stitch whose layer is 255 or more.
    static constexpr std::int32_t kLayerSaturated = 255;

    std::uint8_t getX() const { return m_x; }
    std::uint8_t getY() const { return m_y; }
    std::uint8_t getFunction() const { return m_function; }
    std::uint8_t getLayer() const { return m_layer; }

private:
    std::uint8_t m_x = 0;
    std::uint8_t m_y = 0;
    std::uint8_t m_function = 0;
    std::uint8_t m_layer = 0;
};

} // namespace EBYI
