#pragma once
// Where and how one image of a GIF file is shown: its image descriptor fills the place, a graphic
// control extension before it the rest. Zero until filled.
#include <cstdint>

struct GkGifFrameInfo {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // Hundredths of a second.
    std::uint16_t delay = 0;
    std::uint8_t transparentFlag = 0;
    std::uint8_t transparentIndex = 0;
    std::uint8_t userInput = 0;
    // 0 to 7.
    std::uint8_t disposal = 0;
};
