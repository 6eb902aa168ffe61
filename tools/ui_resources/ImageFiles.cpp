/*
 * Turns a canvas into the bytes of a PNG or a GIF file, held in a string and not written to disk.
 * The PNG goes through stb_image_write, which hands its output to a callback; the GIF is put
 * together here by hand, with gifLzw adding the compressed pixels between the image header and the
 * trailer. Pixels are 0xRRGGBB values and are split into red, green and blue in that order.
 */
#include "tools/ui_resources/ImageFiles.h"

#include "tools/ui_resources/GifLzw.h"

#include <cstdint>
#include <map>
#include <vector>

// The image library's writer, private to this unit.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace uires {

namespace {

// The context is the string that pngFileBytes passes in; appending keeps the result right however
// many pieces the library delivers.
void appendPngBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

void putLittle16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

bool pngFileBytes(const Canvas& canvas, std::string& bytes, std::string& error)
{
    std::vector<unsigned char> rgb;
    rgb.reserve(canvas.pixels().size() * 3);
    for (const std::uint32_t pixel : canvas.pixels()) {
        rgb.push_back(static_cast<unsigned char>(pixel >> 16));
        rgb.push_back(static_cast<unsigned char>(pixel >> 8));
        rgb.push_back(static_cast<unsigned char>(pixel));
    }
    // The callback only appends, so old content would end up in front of the PNG.
    bytes.clear();
    if (stbi_write_png_to_func(appendPngBytes, &bytes, canvas.width(), canvas.height(), 3, rgb.data(),
                               canvas.width() * 3) == 0) {
        error = "stb_image_write cannot write the PNG";
        return false;
    }
    return true;
}

bool gifFileBytes(const Canvas& canvas, std::string& bytes, std::string& error)
{
    // The colours in order of first appearance.
    std::map<std::uint32_t, std::uint8_t> indexOf;
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> indexes;
    indexes.reserve(canvas.pixels().size());
    for (const std::uint32_t pixel : canvas.pixels()) {
        const auto found = indexOf.find(pixel);
        if (found != indexOf.end()) {
            indexes.push_back(found->second);
            continue;
        }
        // Reached only for a colour not seen before, so exactly 256 colours still pass and the
        // largest index, 255, fits its byte.
        if (colours.size() == 256) {
            error = "a GIF holds at most 256 colours";
            return false;
        }
        indexOf.emplace(pixel, static_cast<std::uint8_t>(colours.size()));
        indexes.push_back(static_cast<std::uint8_t>(colours.size()));
        colours.push_back(pixel);
    }
    // The colour table has 2^depth entries, depth 1 to 8.
    int depth = 1;
    // Five colours give depth 3, a table of eight entries; a single colour still gets depth 1, the
    // smallest table the format has.
    while ((1U << depth) < colours.size()) {
        ++depth;
    }
    bytes = "GIF89a";
    putLittle16(bytes, static_cast<unsigned>(canvas.width()));
    putLittle16(bytes, static_cast<unsigned>(canvas.height()));
    // A global colour table of 2^depth entries, colour resolution 8 bits.
    bytes += static_cast<char>(0xF0 | (depth - 1));
    bytes += '\0';
    bytes += '\0';
    for (std::size_t i = 0; i < (std::size_t{1} << depth); ++i) {
        // Entries past the last colour are filled with black, since the header promises the full
        // 2^depth entries.
        const std::uint32_t colour = i < colours.size() ? colours[i] : 0;
        bytes += static_cast<char>(colour >> 16);
        bytes += static_cast<char>(colour >> 8);
        bytes += static_cast<char>(colour);
    }
    bytes += ',';
    putLittle16(bytes, 0);
    putLittle16(bytes, 0);
    putLittle16(bytes, static_cast<unsigned>(canvas.width()));
    putLittle16(bytes, static_cast<unsigned>(canvas.height()));
    bytes += '\0';
    // GIF allows no code size below 2, so a picture of two colours has a table of depth 1 but
    // codes that start from 2.
    const int minCodeSize = depth < 2 ? 2 : depth;
    bytes += static_cast<char>(minCodeSize);
    gifLzw(indexes, minCodeSize, bytes);
    bytes += ';';
    return true;
}

} // namespace uires
