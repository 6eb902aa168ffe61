/*
 * Reads the table of fonts into rows and turns a rendered font into the bytes of a font file. The
 * two halves share no state; a row's output name tells, through isFontFile, which of the two forms
 * of output is wanted. Both report failure as false with a message, and may by then have filled
 * part of their result, so a caller uses rows or bytes only after true.
 */
#include "tools/ui_resources/FontTable.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace uires {

namespace {

// Low byte first, so 0x0120 goes out as 0x20 0x01; bits above the sixteenth are dropped.
void putWord(std::string& bytes, unsigned value)
{
    bytes += static_cast<char>(value & 0xFFu);
    bytes += static_cast<char>((value >> 8) & 0xFFu);
}

// The whole text must be a number from low to high, or value stays untouched. A number too large
// for long comes back from strtol as the limit of long, which the range test refuses.
bool readNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < low || number > high) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

} // namespace

bool FontTableRow::isFontFile() const
{
    // The size test also rules out a bare ".bin", which has no name before it.
    return output.size() > 4 && output.compare(output.size() - 4, 4, ".bin") == 0;
}

bool readFontTable(const std::string& path, std::vector<FontTableRow>& rows, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the font table " + path;
        return false;
    }
    rows.clear();
    std::set<std::string> outputs;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        FontTableRow row;
        std::string height;
        std::string metrics;
        std::string extra;
        if (!(words >> row.output) || row.output[0] == '#') {
            continue;
        }
        // Words that are missing leave their strings empty, and a sixth word lands in extra; the
        // test below refuses both, except that the metrics may be left out.
        words >> row.face >> height >> row.codes >> metrics >> extra;
        const std::size_t slash = metrics.find('/');
        // "13/0" sets ascent 13 and descent 0; "13" without a slash is refused.
        const bool metricsRead = metrics.empty() || (slash != std::string::npos &&
                                                     readNumber(metrics.substr(0, slash), 0, 255, row.ascent) &&
                                                     readNumber(metrics.substr(slash + 1), 0, 255, row.descent));
        if (row.codes.empty() || !extra.empty() || !readNumber(height, 1, 255, row.height) || !metricsRead) {
            error = path + ":" + std::to_string(number) +
                    ": not a row '<output> <face> <rows 1-255> <codes> [<ascent>/<descent>]'";
            return false;
        }
        if (!outputs.insert(row.output).second) {
            error = path + ":" + std::to_string(number) + ": " + row.output + " is named twice";
            return false;
        }
        rows.push_back(row);
    }
    return true;
}

bool fontFileBytes(const RenderedFont& font, std::string& bytes, std::string& error)
{
    bytes.assign(146, '\0');
    bytes[0] = '\x34';
    bytes[1] = '\x12';
    for (const FontPage& page : font.pages) {
        if (page.strip.empty()) {
            error = "the page of codes " + std::to_string(page.first) + " to " + std::to_string(page.last) +
                    " has no pixels, which a font file cannot hold";
            return false;
        }
        bytes += '\0'; // type
        bytes += static_cast<char>(font.ascent);
        bytes += static_cast<char>(font.descent);
        bytes += static_cast<char>(font.height);
        putWord(bytes, page.bytesPerRow);
        putWord(bytes, page.first);
        putWord(bytes, page.last);
        bytes.append(14, '\0');
        putWord(bytes, static_cast<unsigned>(page.offsets.size()));
        for (const std::uint16_t offset : page.offsets) {
            putWord(bytes, offset);
        }
        const std::size_t size = page.strip.size();
        // The data size takes four bytes, low word first: 70000 is 0x11170, written as 0x1170 and
        // then 0x0001.
        putWord(bytes, static_cast<unsigned>(size & 0xFFFFu));
        putWord(bytes, static_cast<unsigned>(size >> 16));
        bytes.append(page.strip.begin(), page.strip.end());
    }
    return true;
}

} // namespace uires
