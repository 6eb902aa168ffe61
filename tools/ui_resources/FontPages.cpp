#include "tools/ui_resources/FontPages.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

namespace uires {

namespace {

bool parseCode(const std::string& text, std::uint32_t& code)
{
    if (text.empty() || text.find_first_of(" +-") != std::string::npos) {
        return false;
    }
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value > 0xFFFF) {
        return false;
    }
    code = static_cast<std::uint32_t>(value);
    return true;
}

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using Face = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// One bit a pixel, hinted by the font's own instructions with the classic interpreter (see
// NOTE 1); a font without instructions stays unhinted rather than going to the auto-hinter.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT;

// Loads and renders the glyph of the code; false when the font has none.
bool loadGlyph(FT_Face face, std::uint32_t code, std::string& error)
{
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) {
        return false;
    }
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) {
        error = "cannot render the glyph of code " + std::to_string(code);
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.rows != 0 && (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.pitch <= 0)) {
        error = "the glyph of code " + std::to_string(code) + " did not render as one bit a pixel";
        return false;
    }
    return true;
}

// Rows above and below the baseline that the glyphs of the ranges take at the current size.
bool measureExtent(FT_Face face, const std::vector<CodeRange>& ranges, int& above, int& below, std::string& error)
{
    above = 0;
    below = 0;
    for (const CodeRange& range : ranges) {
        for (std::uint32_t code = range.first; code <= range.last; ++code) {
            if (!loadGlyph(face, code, error)) {
                if (!error.empty()) {
                    return false;
                }
                continue;
            }
            const FT_GlyphSlot slot = face->glyph;
            if (slot->bitmap.rows == 0) {
                continue;
            }
            above = std::max(above, slot->bitmap_top);
            below = std::max(below, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
        }
    }
    return true;
}

// The pixels of the rendered glyph that the cell starting at `cellLeft` pixels from the pen
// holds, put into the page's strip at bit column `column`.
void copyGlyph(const FT_GlyphSlot slot, int baseline, int cellLeft, int column, int height, FontPage& page)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = baseline - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= height) {
            continue;
        }
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            if ((source[col / 8] & (0x80 >> (col % 8))) == 0) {
                continue;
            }
            const int x = column + slot->bitmap_left - cellLeft + static_cast<int>(col);
            page.strip[static_cast<std::size_t>(y) * page.bytesPerRow + static_cast<std::size_t>(x / 8)] |=
                static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
}

// The cell of a glyph: from the pen, or further left when the glyph reaches left of it, to its
// advance, or further right when the glyph reaches past it, so that no pixel is cut off.
void glyphCell(const FT_GlyphSlot slot, int& left, int& right)
{
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const int ink = slot->bitmap.width == 0 ? 0 : slot->bitmap_left;
    left = std::min(0, ink);
    right = std::max(advance, ink + static_cast<int>(slot->bitmap.width));
}

bool renderPage(FT_Face face, const CodeRange& range, const RenderedFont& font, FontPage& page, std::string& error)
{
    page.first = static_cast<std::uint16_t>(range.first);
    page.last = static_cast<std::uint16_t>(range.last);
    // First pass: the cells' widths give the offsets and the strip's width.
    std::uint32_t column = 0;
    page.offsets.push_back(0);
    for (std::uint32_t code = range.first; code <= range.last; ++code) {
        int left = 0;
        int right = 0;
        if (loadGlyph(face, code, error)) {
            glyphCell(face->glyph, left, right);
        } else if (!error.empty()) {
            return false;
        }
        column += static_cast<std::uint32_t>(right - left);
        if (column > 0xFFFF) {
            error = "the page of codes " + std::to_string(range.first) + " to " + std::to_string(range.last) +
                    " is wider than 65535 pixels";
            return false;
        }
        page.offsets.push_back(static_cast<std::uint16_t>(column));
    }
    page.bytesPerRow = static_cast<std::uint16_t>((column + 7) / 8);
    page.strip.assign(static_cast<std::size_t>(font.height) * page.bytesPerRow, 0);
    // Second pass: the pixels.
    for (std::uint32_t code = range.first; code <= range.last; ++code) {
        if (!loadGlyph(face, code, error)) {
            if (!error.empty()) {
                return false;
            }
            continue;
        }
        int left = 0;
        int right = 0;
        glyphCell(face->glyph, left, right);
        copyGlyph(face->glyph, font.ascent, left, page.offsets[code - range.first], font.height, page);
    }
    return true;
}

} // namespace

bool parseRanges(const std::string& text, std::vector<CodeRange>& ranges, std::string& error)
{
    ranges.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t dash = item.find('-');
        CodeRange range;
        const bool read = dash == std::string::npos ? parseCode(item, range.first) && parseCode(item, range.last)
                                                    : parseCode(item.substr(0, dash), range.first) &&
                                                          parseCode(item.substr(dash + 1), range.last);
        if (!read || range.last < range.first) {
            error = "cannot read the code range '" + item + "' (codes 0 to 0xFFFF, as 32-255,0x20AC)";
            return false;
        }
        ranges.push_back(range);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

bool renderFont(const std::string& fontFile, int height, const std::vector<CodeRange>& ranges, RenderedFont& font,
                std::string& error)
{
    return renderFont(fontFile, height, ranges, ranges, font, error);
}

bool renderFont(const std::string& fontFile, int height, const std::vector<CodeRange>& ranges,
                const std::vector<CodeRange>& sizedBy, RenderedFont& font, std::string& error)
{
    error.clear();
    if (height < 1 || height > 255) {
        error = "the height " + std::to_string(height) + " is not 1 to 255 rows";
        return false;
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    const Library library(rawLibrary);
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library.get(), "truetype", "interpreter-version", &interpreter);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), fontFile.c_str(), 0, &rawFace) != 0) {
        error = "cannot read the font file " + fontFile;
        return false;
    }
    const Face face(rawFace);
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
        error = "the font file " + fontFile + " is not a scalable font with Unicode codes";
        return false;
    }
    // The largest size at which every glyph fits the height; the rows left over are shared out
    // above and below, the odd one below.
    int above = 0;
    int below = 0;
    int size = height;
    for (; size >= 1; --size) {
        if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(size)) != 0) {
            error = "cannot set the size " + std::to_string(size);
            return false;
        }
        if (!measureExtent(face.get(), sizedBy, above, below, error)) {
            return false;
        }
        if (above + below <= height) {
            break;
        }
    }
    if (size < 1) {
        error = "no size of the font fits " + std::to_string(height) + " rows";
        return false;
    }
    font.height = static_cast<std::uint8_t>(height);
    font.ascent = static_cast<std::uint8_t>(above + (height - above - below) / 2);
    font.descent = static_cast<std::uint8_t>(height - font.ascent);
    font.pixelsPerEm = size;
    font.pages.clear();
    for (const CodeRange& range : ranges) {
        font.pages.emplace_back();
        if (!renderPage(face.get(), range, font, font.pages.back(), error)) {
            return false;
        }
    }
    return true;
}

} // namespace uires

// NOTE 1: the glyphs are hinted by the font's own instructions with FreeType's classic (v35)
// TrueType interpreter, chosen explicitly rather than left to the library's default, so that a
// FreeType built with another default renders the same pixels.
