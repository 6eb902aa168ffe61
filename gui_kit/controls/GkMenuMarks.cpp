#include "gui_kit/controls/GkMenuMarks.h"

#include "gui_kit/screen/GkBitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// X is a black pixel, a dot a transparent one.
constexpr const char* kMenuCheckRows[] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

constexpr const char* kMenuRadioRows[] = {
    ".XXXX.", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", ".XXXX.",
};

constexpr const char* kMenuArrowRows[] = {
    "X...", "XX..", "XXX.", "XXXX", "XXX.", "XX..", "X...",
};

constexpr std::uint8_t kMarkBlack = 0;
constexpr std::uint8_t kMarkTransparent = 255;

// Every entry black: the marks draw the same whatever palette the screen has loaded.
const std::uint32_t* menuMarkPalette()
{
    static const std::array<std::uint32_t, 256> palette{};
    return palette.data();
}

// A mark of W x H pixels from its rows; the pixels live as long as the program.
template <std::size_t W, std::size_t H>
GkBitmap makeMenuMark(const char* const (&rows)[H], std::array<std::uint8_t, W * H>& pixels)
{
    for (std::size_t y = 0; y < H; ++y) {
        for (std::size_t x = 0; x < W; ++x) {
            pixels[y * W + x] = rows[y][x] == 'X' ? kMarkBlack : kMarkTransparent;
        }
    }
    GkBitmap bitmap;
    bitmap.flags = GkBitmap::kTransparent | GkBitmap::kForeignPixels | GkBitmap::kOwnPalette;
    bitmap.bitsPerPixel = 8;
    bitmap.width = static_cast<std::uint16_t>(W);
    bitmap.height = static_cast<std::uint16_t>(H);
    bitmap.transparent = kMarkTransparent;
    bitmap.data = pixels.data();
    bitmap.palette = menuMarkPalette();
    return bitmap;
}

} // namespace

const GkBitmap* GkCheckMark()
{
    static std::array<std::uint8_t, 7 * 7> pixels;
    static const GkBitmap mark = makeMenuMark<7, 7>(kMenuCheckRows, pixels);
    return &mark;
}

const GkBitmap* GkRadioMark()
{
    static std::array<std::uint8_t, 6 * 6> pixels;
    static const GkBitmap mark = makeMenuMark<6, 6>(kMenuRadioRows, pixels);
    return &mark;
}

const GkBitmap* GkSubmenuArrow()
{
    static std::array<std::uint8_t, 4 * 7> pixels;
    static const GkBitmap mark = makeMenuMark<4, 7>(kMenuArrowRows, pixels);
    return &mark;
}
