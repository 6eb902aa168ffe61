/*
 * Builds the bytes of a GIF in memory from palette indexes. writeGif appends the blocks in file
 * order: signature, screen size and flags, global palette, then for each frame an optional control
 * block, the image descriptor, a local palette and the compressed indexes, and last the trailer.
 * Sizes, offsets and indexes are not checked against each other here.
 */
#include "gui_kit/testsupport/GkGifFile.h"

#include "tools/ui_resources/GifLzw.h"

#include <algorithm>

namespace gktest {

namespace {

// Low byte first, as GIF stores its words: 480 (0x01E0) becomes E0 01.
void gifPutWord(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The size bits of a colour table's packed byte: entries = 2 << bits.
std::uint8_t gifTableBits(std::size_t entries)
{
    std::uint8_t bits = 0;
    // Stops at the smallest table that holds the entries: up to 2 give 0, 4 give 1, 256 give 7.
    while ((2U << bits) < entries) {
        ++bits;
    }
    return bits;
}

} // namespace

std::vector<std::uint8_t> interlaceRows(const std::vector<std::uint8_t>& indexes, int width, int height)
{
    static const int start[4] = {0, 4, 2, 1};
    static const int step[4] = {8, 8, 4, 2};
    std::vector<std::uint8_t> out;
    // Five rows come out as 0, 4, 2, 1, 3; a pass that starts below the last row adds nothing.
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = start[pass]; y < height; y += step[pass]) {
            const auto row = indexes.begin() + static_cast<std::ptrdiff_t>(y) * width;
            out.insert(out.end(), row, row + width);
        }
    }
    return out;
}

std::vector<std::uint8_t> writeGif(const GifFile& file)
{
    const std::string signature = "GIF" + file.version;
    std::vector<std::uint8_t> out(signature.begin(), signature.end());
    gifPutWord(out, file.width);
    gifPutWord(out, file.height);
    const std::size_t globalEntries = file.globalPalette.size() / 3;
    // The top bit says that a global table follows, the low three bits its size; without a palette
    // the byte is 0.
    out.push_back(globalEntries > 0 ? static_cast<std::uint8_t>(0x80 | gifTableBits(globalEntries)) : 0);
    out.push_back(file.background);
    out.push_back(0);
    out.insert(out.end(), file.globalPalette.begin(), file.globalPalette.end());
    for (const GifFrame& frame : file.frames) {
        if (frame.control) {
            out.insert(out.end(), {0x21, 0xF9, 4});
            // Disposal sits in bits 2 to 4, user input in bit 1, transparency in bit 0: disposal 2
            // with transparency gives 9.
            out.push_back(static_cast<std::uint8_t>((frame.disposal & 7) << 2 | (frame.userInput ? 2 : 0) |
                                                    (frame.transparent ? 1 : 0)));
            gifPutWord(out, frame.delay);
            out.push_back(frame.transparentIndex);
            out.push_back(0);
        }
        out.push_back(0x2C);
        gifPutWord(out, frame.left);
        gifPutWord(out, frame.top);
        gifPutWord(out, frame.width);
        gifPutWord(out, frame.height);
        const std::size_t localEntries = frame.localPalette.size() / 3;
        out.push_back(static_cast<std::uint8_t>((localEntries > 0 ? 0x80 | gifTableBits(localEntries) : 0) |
                                                (frame.interlaced ? 0x40 : 0)));
        out.insert(out.end(), frame.localPalette.begin(), frame.localPalette.end());
        int minCodeSize = frame.minCodeSize;
        if (minCodeSize == 0) {
            const std::size_t entries = std::max(localEntries, globalEntries);
            // The larger palette decides: 16 entries need 4 bits, while 2 entries or no palette
            // still get 2.
            minCodeSize = std::max(2, gifTableBits(entries) + 1);
        }
        out.push_back(static_cast<std::uint8_t>(minCodeSize));
        std::string data;
        // The rows are reordered before compression, because the code stream runs across them in
        // stored order.
        uires::gifLzw(frame.interlaced ? interlaceRows(frame.indexes, frame.width, frame.height) : frame.indexes,
                      minCodeSize, data);
        out.insert(out.end(), data.begin(), data.end());
    }
    if (file.trailer) {
        out.push_back(0x3B);
    }
    return out;
}

} // namespace gktest
