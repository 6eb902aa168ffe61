/*
 * Reads a BMP stream forwards through the base class's Read and leaves one bitmap and, when the
 * file has one, a palette. DecodeImages drives it: headers, colour table, then rows, with a state
 * notification between the stages. ReadBytes and the row loop both add to m_consumed, the only
 * record of the file position, and SkipTo depends on it to reach the colour table and the rows.
 * Refused headers or a failed allocation give 0; rows that stop early still give an image.
 */
#include "gui_kit/image/GkBmpConverter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint16_t kBmpMagic = 0x4D42; // "BM"
constexpr std::uint32_t kBmpFileHeaderSize = 14;
// The farthest a skip goes forward, and the most bytes one of its reads takes.
constexpr std::uint32_t kBmpMaxSkip = 5000;
constexpr std::uint32_t kBmpSkipPiece = 100;

// Repeats the top three bits at the bottom so that 0 to 31 spreads over the full 0 to 255: 31
// gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
std::uint8_t bmpExpandFive(unsigned value)
{
    return static_cast<std::uint8_t>(value << 3 | value >> 2);
}

} // namespace

GkBmpConverter::GkBmpConverter(std::uint16_t id) : GkImageConverter(id) {}

GkBmpConverter::~GkBmpConverter() = default;

bool GkBmpConverter::ReadBytes(void* into, std::uint32_t count)
{
    const std::uint32_t got = Read(into, count);
    m_consumed += got;
    return got == count;
}

bool GkBmpConverter::ReadWord(std::uint16_t& value)
{
    std::uint8_t bytes[2];
    if (!ReadBytes(bytes, 2)) {
        return false;
    }
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool GkBmpConverter::ReadLong(std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (!ReadBytes(bytes, 4)) {
        return false;
    }
    value = bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return true;
}

void GkBmpConverter::SkipTo(std::uint32_t offset)
{
    // An offset already passed, or one too far ahead, leaves the position alone, and the caller
    // reads on from where it is.
    if (offset <= m_consumed || offset - m_consumed > kBmpMaxSkip) {
        return;
    }
    std::uint8_t dropped[kBmpSkipPiece];
    while (m_consumed < offset) {
        if (!ReadBytes(dropped, std::min(offset - m_consumed, kBmpSkipPiece))) {
            return;
        }
    }
}

bool GkBmpConverter::ReadHeaders()
{
    // The && chain reads the fields in file order and stops at the first short read. Reordering
    // the terms would put values in the wrong fields; a full run consumes 14 + 40 = 54 bytes.
    return ReadWord(m_magic) && ReadLong(m_fileSize) && ReadWord(m_reserved1) && ReadWord(m_reserved2) &&
           ReadLong(m_dataOffset) && ReadLong(m_headerSize) && ReadLong(m_width) && ReadLong(m_height) &&
           ReadWord(m_planes) && ReadWord(m_bitsPerPixel) && ReadLong(m_compression) && ReadLong(m_imageSize) &&
           ReadLong(m_xResolution) && ReadLong(m_yResolution) && ReadLong(m_coloursUsed) &&
           ReadLong(m_coloursImportant);
}

int GkBmpConverter::DecodeImages(int /*maximum*/)
{
    if (!HasDataCallback("BMP") || !ReadHeaders()) {
        return 0;
    }
    const std::uint32_t depth = m_bitsPerPixel;
    m_inputDepth = static_cast<std::uint8_t>(depth);
    // Unsigned comparison: a negative height (rows stored top-down) is refused as well.
    if (m_magic != kBmpMagic || depth > 32 || m_width > kMaxSide || m_height > kMaxSide) {
        return 0;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        TraceRefusal("BMP", "bits per pixel", depth);
        return 0;
    }
    if (m_coloursUsed > 256) {
        TraceRefusal("BMP", "colours used", m_coloursUsed);
        return 0;
    }
    NotifyState(kHeaderRead);

    std::uint32_t entries = m_coloursUsed;
    // A count of 0 means a full table at palette depths: 4 bits give 16 entries. Deeper images
    // have a table only if they state a count.
    if (entries == 0 && depth <= 8) {
        entries = 1U << depth;
    }
    if (entries != 0) {
        // The table follows the information header, whose stated size may exceed the 40 bytes
        // read: with 40 nothing is skipped, with 124 another 84 bytes are.
        SkipTo(kBmpFileHeaderSize + m_headerSize);
        std::uint8_t* palette = PaletteEntries();
        for (std::uint32_t i = 0; i < entries; ++i) {
            std::uint8_t quad[4];
            if (!ReadBytes(quad, 4)) {
                break;
            }
            palette[i * 3] = quad[2];
            palette[i * 3 + 1] = quad[1];
            palette[i * 3 + 2] = quad[0];
        }
        m_paletteEntries = static_cast<std::uint16_t>(entries);
    }
    NotifyState(kColourTableRead);
    SkipTo(m_dataOffset);

    // 16- and 32-bit rows are kept as red, green, blue like 24-bit ones.
    const std::uint32_t storedDepth = depth >= 16 ? 24 : depth;
    m_inputDepth = static_cast<std::uint8_t>(storedDepth);
    const std::uint32_t rowBytes = RowBytes(m_width, storedDepth);
    const std::uint32_t bytes = rowBytes * m_height;
    if (!ImageFits("BMP", m_width, m_height, bytes)) {
        return 0;
    }
    GkBitmap* image = AddImage(static_cast<std::uint16_t>(m_width), static_cast<std::uint16_t>(m_height), bytes, 0);
    if (image == nullptr) {
        TraceRefusal("BMP", "no memory for image bytes", bytes);
        return 0;
    }
    auto* pixels = static_cast<std::uint8_t*>(image->data);
    // File rows are padded to four bytes: 5 pixels of 24 bits need 15 bytes and take 16.
    const std::uint32_t fileRowBytes = (m_width * depth + 31) / 32 * 4;
    std::vector<std::uint8_t> row(fileRowBytes);
    // The file's first row is the picture's last.
    for (std::uint32_t y = m_height; y-- > 0;) {
        // Cleared each time so that a short read leaves zeros in the row's tail, not pixels of the
        // row before.
        std::fill(row.begin(), row.end(), 0);
        const std::uint32_t got = Read(row.data(), fileRowBytes);
        m_consumed += got;
        if (got == 0) {
            break;
        }
        std::uint8_t* out = pixels + std::size_t{y} * rowBytes;
        const std::uint8_t* in = row.data();
        switch (depth) {
        case 16:
            for (std::uint32_t x = 0; x < m_width; ++x) {
                // Red is in bits 10 to 14, green in 5 to 9, blue in 0 to 4: 0x7C00 becomes 255, 0,
                // 0.
                const unsigned value = in[x * 2] | in[x * 2 + 1] << 8;
                out[x * 3] = bmpExpandFive(value >> 10 & 0x1F);
                out[x * 3 + 1] = bmpExpandFive(value >> 5 & 0x1F);
                out[x * 3 + 2] = bmpExpandFive(value & 0x1F);
            }
            break;
        case 24:
        case 32: {
            const std::uint32_t step = depth / 8;
            for (std::uint32_t x = 0; x < m_width; ++x) {
                out[x * 3] = in[x * step + 2];
                out[x * 3 + 1] = in[x * step + 1];
                out[x * 3 + 2] = in[x * step];
            }
            break;
        }
        default:
            std::memcpy(out, in, rowBytes);
            break;
        }
        // The part of the row that did arrive has been decoded above; nothing can follow it.
        if (got < fileRowBytes) {
            break;
        }
    }
    ++m_imageCount;
    NotifyState(kImageComplete | kFinished);
    return 1;
}
