#include "tools/ui_resources/ImageFiles.h"

#include <cstdint>
#include <map>
#include <vector>

// The image library's writer, private to this unit.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace uires {

namespace {

void appendPngBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Collects LZW codes of varying width, least significant bit first, into sub-blocks of at
// most 255 bytes.
class GifCodeWriter {
public:
    explicit GifCodeWriter(std::string& out) : m_out(out) {}

    void put(std::uint32_t code, int bits)
    {
        m_bits |= code << m_count;
        m_count += bits;
        while (m_count >= 8) {
            pushByte(static_cast<std::uint8_t>(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    // The last partial byte, the last sub-block and the terminator.
    void finish()
    {
        if (m_count > 0) {
            pushByte(static_cast<std::uint8_t>(m_bits & 0xFF));
        }
        flushBlock();
        m_out += '\0';
    }

private:
    void pushByte(std::uint8_t byte)
    {
        m_block += static_cast<char>(byte);
        if (m_block.size() == 255) {
            flushBlock();
        }
    }

    void flushBlock()
    {
        if (!m_block.empty()) {
            m_out += static_cast<char>(m_block.size());
            m_out += m_block;
            m_block.clear();
        }
    }

    std::string& m_out;
    std::string m_block;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// Compresses the indexes with GIF's LZW: codes grow from minCodeSize + 1 bits up to 12, and the
// table starts over (a clear code) when its last code is taken.
void gifLzw(const std::vector<std::uint8_t>& indexes, int minCodeSize, std::string& out)
{
    constexpr std::uint32_t kCodes = 4096;
    const std::uint32_t clear = 1U << minCodeSize;
    const std::uint32_t end = clear + 1;
    // The code of (prefix code, next index), 0 when the string is not in the table yet.
    std::vector<std::uint16_t> table(kCodes * 256, 0);
    GifCodeWriter writer(out);
    int codeSize = minCodeSize + 1;
    std::uint32_t last = end;
    writer.put(clear, codeSize);
    std::int32_t current = -1;
    for (const std::uint8_t index : indexes) {
        if (current < 0) {
            current = index;
            continue;
        }
        std::uint16_t& next = table[static_cast<std::size_t>(current) * 256 + index];
        if (next != 0) {
            current = next;
            continue;
        }
        writer.put(static_cast<std::uint32_t>(current), codeSize);
        next = static_cast<std::uint16_t>(++last);
        if (last >= (1U << codeSize)) {
            ++codeSize;
        }
        if (last == kCodes - 1) {
            writer.put(clear, codeSize);
            std::fill(table.begin(), table.end(), std::uint16_t{0});
            codeSize = minCodeSize + 1;
            last = end;
        }
        current = index;
    }
    if (current >= 0) {
        writer.put(static_cast<std::uint32_t>(current), codeSize);
    }
    // A clear code before the end code, so that the end code's width is the starting one.
    writer.put(clear, codeSize);
    writer.put(end, minCodeSize + 1);
    writer.finish();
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
    const int minCodeSize = depth < 2 ? 2 : depth;
    bytes += static_cast<char>(minCodeSize);
    gifLzw(indexes, minCodeSize, bytes);
    bytes += ';';
    return true;
}

} // namespace uires
