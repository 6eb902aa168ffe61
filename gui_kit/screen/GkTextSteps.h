#pragma once
// Package-internal: the reading of a text's characters and their glyphs that the screen's text
// measuring and the 32-bit screen's text drawing share. Not included outside gui_kit/screen.
#include "gui_kit/screen/GkFont.h"

#include <cstdint>

namespace gkscreen {

// The euro sign, which the byte 0x80 of a text stands for.
constexpr std::uint32_t kEuroCode = 0x20AC;

struct TextCharacter {
    std::uint32_t code;
    // The bytes of the text it takes: 1, or the whole length of a character reference.
    int length;
};

// The character that starts at `text` (a byte that is not the terminating zero): the byte itself,
// 0x80 the euro sign, or a character reference "&#" digits ";" whose semicolon lies within the
// ten bytes after the number sign, standing for the code its digits give. Any other ampersand
// is an ordinary character.
inline TextCharacter ReadCharacter(const char* text)
{
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte == '&' && text[1] == '#') {
        std::uint32_t code = 0;
        for (int k = 2; k <= 11; ++k) {
            const char c = text[k];
            if (c == ';' && k > 2) {
                return {code, k + 1};
            }
            if (c < '0' || c > '9') {
                break;
            }
            // At most nine digits: the code fits 32 bits.
            code = code * 10 + static_cast<std::uint32_t>(c - '0');
        }
    }
    return {byte == 0x80 ? kEuroCode : byte, 1};
}

struct Glyph {
    // The glyph's page, null when no page of the chain holds the code.
    const GkFont* page;
    // Bit offset of its first column in a strip row, and its width in pixels.
    int start;
    int width;
};

// The glyph of the code: the first page of the chain from `font` whose range holds it.
inline Glyph FindGlyph(const GkFont* font, std::uint32_t code)
{
    for (const GkFont* page = font; page != nullptr; page = page->next) {
        if (page->first <= code && code <= page->last && page->offsets != nullptr) {
            const int start = page->offsets[code - page->first];
            const int end = page->offsets[code - page->first + 1];
            // Offsets that run backwards make no glyph wider than nothing.
            return {page, start, end > start ? end - start : 0};
        }
    }
    return {nullptr, 0, 0};
}

} // namespace gkscreen
