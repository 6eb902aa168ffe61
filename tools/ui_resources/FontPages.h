#pragma once
// Renders the glyphs of a scalable font file into the pages of the GUI kit's font record: one
// page per code range, each a strip of one-bit pixels as high as the font, with a bit offset per
// code. The same file, height and ranges give the same pages on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace uires {

struct CodeRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

struct FontPage {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    std::uint16_t bytesPerRow = 0;
    // One per code from first to last and a closing one; a code the font lacks is 0 pixels wide.
    std::vector<std::uint16_t> offsets;
    // height rows of bytesPerRow bytes, the most significant bit first.
    std::vector<std::uint8_t> strip;
};

struct RenderedFont {
    std::uint8_t height = 0;
    // Rows above the baseline, and below it.
    std::uint8_t ascent = 0;
    std::uint8_t descent = 0;
    // The size the glyphs were rendered at: the largest at which every glyph of the ranges fits
    // the height.
    int pixelsPerEm = 0;
    std::vector<FontPage> pages;
};

// Parses "32-255,0x20AC": ranges separated by commas, each a code or first-last, decimal or
// hexadecimal (0x). False with a message for anything else, a code above 0xFFFF or a range whose
// last code lies below its first.
bool parseRanges(const std::string& text, std::vector<CodeRange>& ranges, std::string& error);

// Renders the ranges of the font file at `height` rows (1 to 255). False with a message when
// the file cannot be read as a font, no size fits the height, or a page grows wider than its
// 16-bit offsets can reach.
bool renderFont(const std::string& fontFile, int height, const std::vector<CodeRange>& ranges, RenderedFont& font,
                std::string& error);

// As above, with the size decided by the glyphs of `sizedBy` alone: a label takes the size at
// which the characters it is written in fit the height, not the tallest accent of the whole page
// (those that reach beyond the height are cut at its edge).
bool renderFont(const std::string& fontFile, int height, const std::vector<CodeRange>& ranges,
                const std::vector<CodeRange>& sizedBy, RenderedFont& font, std::string& error);

} // namespace uires
