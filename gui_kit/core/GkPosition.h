#pragma once
// A point on the screen in pixels, x to the right and y downwards. Passed by value it fits one
// 32-bit word (x in the low half), as the kit's callers expect.
#include <cstdint>

struct GkPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;

    constexpr GkPosition() = default;
    constexpr GkPosition(std::int16_t px, std::int16_t py) : x(px), y(py) {}

    constexpr bool operator==(const GkPosition&) const = default;
};
