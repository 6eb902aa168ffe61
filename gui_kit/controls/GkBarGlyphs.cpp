#include "gui_kit/controls/GkBarGlyphs.h"

#include "gui_kit/screen/GkBitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// X black, L light grey, B blue, W white, a dot transparent.
constexpr const char* kGlyphUpRows[] = {
    "...X...",
    "..XXX..",
    ".XXXXX.",
    "XXXXXXX",
};

constexpr const char* kGlyphDownRows[] = {
    "XXXXXXX",
    ".XXXXX.",
    "..XXX..",
    "...X...",
};

constexpr const char* kGlyphLeftRows[] = {
    "...X", "..XX", ".XXX", "XXXX", ".XXX", "..XX", "...X",
};

constexpr const char* kGlyphRightRows[] = {
    "X...", "XX..", "XXX.", "XXXX", "XXX.", "XX..", "X...",
};

constexpr const char* kGlyphTroughRows[] = {
    "WLWLWLWLWLWLWLWL",
    "LWLWLWLWLWLWLWLW",
    "WLWLWLWLWLWLWLWL",
    "LWLWLWLWLWLWLWLW",
};

constexpr const char* kGlyphCloseRows[] = {
    "........", "XX....XX", ".XX..XX.", "..XXXX..", "...XX...", "..XXXX..", ".XX..XX.", "XX....XX", "........",
};

constexpr const char* kGlyphMaximizeRows[] = {
    "XXXXXXXX", "XXXXXXXX", "X......X", "X......X", "X......X", "X......X", "X......X", "X......X", "XXXXXXXX",
};

constexpr const char* kGlyphRestoreRows[] = {
    "..XXXXXX", "..XXXXXX", "..X....X", "XXXXXX.X", "XXXXXX.X", "X....XXX", "X....X..", "X....X..", "XXXXXX..",
};

constexpr const char* kGlyphMinimizeRows[] = {
    "........", "........", "........", "........", "........", "........", "........", ".XXXXXX.", ".XXXXXX.",
};

constexpr const char* kGlyphSystemMenuRows[] = {
    "LLLLLLLLLLL", "LBBBBBBBBBL", "LBWWBBBBBBL", "LBWWWBBBBBL", "LBBWWBBBBBL", "LBBBBBBWWBL",
    "LBBBBWWWWWL", "LBBBWBWWWBL", "LBBBBBBBBBL", "LBBBBBBBBBL", "LLLLLLLLLLL",
};

// A small window: a black frame, a blue title with a white caption and a grey button, and white
// body with grey lines of text.
constexpr const char* kGlyphIconRows[] = {
    "................................", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "XBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBX",
    "XBWWWWWWWWWWWWBBBBBBBBBBBBLLLLBX", "XBWWWWWWWWWWWWBBBBBBBBBBBBLXXLBX", "XBBBBBBBBBBBBBBBBBBBBBBBBBLLLLBX",
    "XBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBX", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",
    "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWLLLLLLLLLLLLLLLLLLLLLLWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",
    "XWWLLLLLLLLLLLLLLLLLWWWWWWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWLLLLLLLLLLLLLLLLLLLLLLLLLWWWX",
    "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWLLLLLLLLLLLLWWWWWWWWWWWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",
    "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWLLLLLLLLLLLLLLLLLLLLLLLWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",
    "XWWLLLLLLLLLLLLLLLLLLLWWWWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",
    "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX", "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "................................",
};

constexpr std::uint8_t kGlyphTransparent = 255;

// The entries of the screen's default palette the pictures use; the others stay black.
const std::uint32_t* glyphPalette()
{
    static const std::array<std::uint32_t, 256> palette = [] {
        std::array<std::uint32_t, 256> entries{};
        entries[7] = 0xC0C0C0;
        entries[12] = 0x0000FF;
        entries[15] = 0xFFFFFF;
        return entries;
    }();
    return palette.data();
}

std::uint8_t glyphIndex(char pixel)
{
    switch (pixel) {
    case 'X':
        return 0;
    case 'L':
        return 7;
    case 'B':
        return 12;
    case 'W':
        return 15;
    default:
        return kGlyphTransparent;
    }
}

GkBitmap glyphRecord(std::size_t width, std::size_t height, void* pixels, bool transparent)
{
    GkBitmap bitmap;
    bitmap.flags = GkBitmap::kForeignPixels | GkBitmap::kOwnPalette;
    if (transparent) {
        bitmap.flags |= GkBitmap::kTransparent;
    }
    bitmap.bitsPerPixel = 8;
    bitmap.width = static_cast<std::uint16_t>(width);
    bitmap.height = static_cast<std::uint16_t>(height);
    bitmap.transparent = kGlyphTransparent;
    bitmap.data = pixels;
    bitmap.palette = glyphPalette();
    return bitmap;
}

// A glyph of W x H pixels from its rows; the pixels live as long as the program.
template <std::size_t W, std::size_t H>
GkBitmap makeGlyph(const char* const (&rows)[H], std::array<std::uint8_t, W * H>& pixels, bool transparent)
{
    for (std::size_t y = 0; y < H; ++y) {
        for (std::size_t x = 0; x < W; ++x) {
            pixels[y * W + x] = glyphIndex(rows[y][x]);
        }
    }
    return glyphRecord(W, H, pixels.data(), transparent);
}

// Run-length codes the rows: each run of up to 128 equal pixels within a row becomes the pair
// (length - 1, index).
template <std::size_t W, std::size_t H>
GkBitmap makeRunLengthGlyph(const char* const (&rows)[H], std::vector<std::uint8_t>& packets)
{
    for (std::size_t y = 0; y < H; ++y) {
        std::size_t x = 0;
        while (x < W) {
            const std::uint8_t index = glyphIndex(rows[y][x]);
            std::size_t run = 1;
            while (x + run < W && run < 128 && glyphIndex(rows[y][x + run]) == index) {
                ++run;
            }
            packets.push_back(static_cast<std::uint8_t>(run - 1));
            packets.push_back(index);
            x += run;
        }
    }
    GkBitmap bitmap = glyphRecord(W, H, packets.data(), true);
    // The screen draws run-length pixels through its own palette.
    bitmap.flags = static_cast<std::uint8_t>((bitmap.flags & ~GkBitmap::kOwnPalette) | GkBitmap::kRunLength);
    bitmap.palette = nullptr;
    return bitmap;
}

} // namespace

const GkBitmap* GkUpArrowGlyph()
{
    static std::array<std::uint8_t, 7 * 4> pixels;
    static const GkBitmap glyph = makeGlyph<7, 4>(kGlyphUpRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkDownArrowGlyph()
{
    static std::array<std::uint8_t, 7 * 4> pixels;
    static const GkBitmap glyph = makeGlyph<7, 4>(kGlyphDownRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkLeftArrowGlyph()
{
    static std::array<std::uint8_t, 4 * 7> pixels;
    static const GkBitmap glyph = makeGlyph<4, 7>(kGlyphLeftRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkRightArrowGlyph()
{
    static std::array<std::uint8_t, 4 * 7> pixels;
    static const GkBitmap glyph = makeGlyph<4, 7>(kGlyphRightRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkTroughPattern()
{
    static std::array<std::uint8_t, 16 * 4> pixels;
    static const GkBitmap glyph = makeGlyph<16, 4>(kGlyphTroughRows, pixels, false);
    return &glyph;
}

const GkBitmap* GkCloseGlyph()
{
    static std::array<std::uint8_t, 8 * 9> pixels;
    static const GkBitmap glyph = makeGlyph<8, 9>(kGlyphCloseRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkMaximizeGlyph()
{
    static std::array<std::uint8_t, 8 * 9> pixels;
    static const GkBitmap glyph = makeGlyph<8, 9>(kGlyphMaximizeRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkRestoreGlyph()
{
    static std::array<std::uint8_t, 8 * 9> pixels;
    static const GkBitmap glyph = makeGlyph<8, 9>(kGlyphRestoreRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkMinimizeGlyph()
{
    static std::array<std::uint8_t, 8 * 9> pixels;
    static const GkBitmap glyph = makeGlyph<8, 9>(kGlyphMinimizeRows, pixels, true);
    return &glyph;
}

const GkBitmap* GkSystemMenuGlyph()
{
    static std::array<std::uint8_t, 11 * 11> pixels;
    static const GkBitmap glyph = makeGlyph<11, 11>(kGlyphSystemMenuRows, pixels, false);
    return &glyph;
}

const GkBitmap* GkDefaultWindowIcon()
{
    static std::vector<std::uint8_t> packets;
    static const GkBitmap icon = makeRunLengthGlyph<32, 29>(kGlyphIconRows, packets);
    return &icon;
}
