#pragma once
// The logical screen of a GIF file, as its screen descriptor gives it.
#include <cstdint>

struct GkGifScreenInfo {
    std::int16_t width = 0;
    std::int16_t height = 0;
    // 2 shifted left by the low three bits of the packed byte.
    std::uint16_t globalColourCount = 0;
    std::uint8_t backgroundIndex = 0;
    // Without matching to a target palette: 0.
    std::uint32_t backgroundColour = 0;
    std::uint8_t aspectRatio = 0;
    // 1 for version "89a" and once a graphic control extension has been read, 0 for "87a".
    std::uint8_t extended = 0;
};
