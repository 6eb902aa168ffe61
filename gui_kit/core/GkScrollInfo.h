#pragma once
// The extent of a window's children along one axis, in screen pixels: the window fills it, its
// scroll bar reads it.
#include <cstdint>

struct GkScrollInfo {
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    std::int16_t current = 0;
    std::int16_t step = 0;
    std::int16_t visible = 0;
};
