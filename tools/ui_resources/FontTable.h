#pragma once
// The table of the UI's fonts that the build renders (fonts.txt beside this tool), and the font
// file form of a rendered font. A table line names an output, a face file of the font folder, a
// height in pixel rows, the code ranges (one page each) and, optionally, the ascent and descent
// that the pages carry in place of the rendered ones ("13/0").
#include "tools/ui_resources/FontPages.h"

#include <string>
#include <vector>

namespace uires {

struct FontTableRow {
    // "<name>.bin": a font file; otherwise the C++ function, with its namespace, that returns the
    // font compiled into a program.
    std::string output;
    std::string face;
    int height = 0;
    std::string codes;
    // -1: the rendered metrics.
    int ascent = -1;
    int descent = -1;

    bool isFontFile() const;
};

// Reads the table; blank lines and lines starting with '#' are skipped. False with a message
// naming the line for anything else that is not a row, or for an output named twice.
bool readFontTable(const std::string& path, std::vector<FontTableRow>& rows, std::string& error);

// The font file of the rendered font: the 146-byte header with the magic 0x34 0x12 (the rest of
// it zero), then one block per page. False with a message for a page without pixels, which a
// font file cannot hold (a zero data size ends the file).
bool fontFileBytes(const RenderedFont& font, std::string& bytes, std::string& error);

} // namespace uires
