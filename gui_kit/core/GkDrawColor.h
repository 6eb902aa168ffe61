#pragma once
// The colour set of every drawing call: a line colour, a fill colour and a flags byte whose bit
// 0x01 asks for the interior to be filled; the screen interprets the other bits.
#include <cstdint>

struct GkDrawColor {
    static constexpr std::uint8_t kFill = 0x01;

    std::uint32_t line = 0;
    std::uint32_t fill = 0;
    std::uint8_t flags = 0;

    constexpr GkDrawColor() = default;
    constexpr GkDrawColor(std::uint32_t lineColour, std::uint32_t fillColour, std::uint8_t flagBits)
        : line(lineColour), fill(fillColour), flags(flagBits)
    {
    }

    void Clear() { *this = GkDrawColor(); }
};
