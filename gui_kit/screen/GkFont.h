#pragma once
// The kit's font record: one page of glyphs of a range of character codes, in one strip of
// one-bit pixels; pages form a chain that text lookup follows. The UI's font loader fills such
// records from font files; the kit's two built-in fonts are made at build time.
// Thread: read only, from any thread. The loader that made a page owns it; the built-in ones
// live as long as the program.
#include <cstdint>

struct GkFont {
    // Header bytes of the font file that the screen does not read; carried as they come.
    std::uint8_t type = 0;
    std::uint8_t ascent = 0;
    std::uint8_t descent = 0;
    // Glyph rows: the height of every text in this font.
    std::uint8_t height = 0;
    // Bytes of one row of the glyph strip.
    std::uint16_t bytesPerRow = 0;
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    // Bit offsets into a strip row, one per code from first to last and a closing one: the glyph
    // of code c starts at offsets[c - first] and is offsets[c - first + 1] - offsets[c - first]
    // pixels wide.
    const std::uint16_t* offsets = nullptr;
    // The page searched next, or null.
    const GkFont* next = nullptr;
    // height rows of bytesPerRow bytes, the most significant bit of a byte first; a set bit is a
    // glyph pixel.
    const std::uint8_t* data = nullptr;
};

// The kit's built-in fonts, 13 and 16 rows high: DejaVu Sans with the codes 32 to 255 and the
// euro sign 0x20AC on a page of its own. Never null.
const GkFont* GkBuiltInFont13();
const GkFont* GkBuiltInFont16();
