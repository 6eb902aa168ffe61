/*
 * Decodes one PNG picture from the data feed into the rows, and for colour type 6 the alpha plane,
 * that the base class later converts. DecodeImages checks the signature, lets ReadChunks take in
 * everything before the first image data, then reserves the image and runs DecodeRows. For each
 * row FillRow inflates the bytes, drawing on further IDAT chunks through RefillInput, Unfilter
 * restores them from the row above, and StoreRow places them in the picture. The chunk position is
 * shared between these steps, so they depend on running in that order. Failures before the rows
 * refuse the picture; later ones leave it partly blank but still delivered.
 */
#include "gui_kit/image/GkPngConverter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Much larger than the ring of the base class, so filling it takes about fifteen calls of the data
// callback at 559 bytes each.
constexpr std::uint32_t kPngInputBufferSize = 8192;
// PNG limits lengths to 31 bits. ReadHeader applies the same limit to the width and height.
constexpr std::uint32_t kPngMaxChunkLength = 0x7FFFFFFF;
// Bit 5 of a chunk name's first byte: ancillary.
constexpr std::uint8_t kPngAncillary = 0x20;

// The seven passes of Adam7: first column and row, column and row steps.
constexpr std::uint32_t kAdamColumn[7] = {0, 4, 0, 2, 0, 1, 0};
// The four tables are read with the same pass number. Pass 3, counted from 0, takes columns 2, 6,
// 10 and so on of rows 0, 4, 8 and so on.
constexpr std::uint32_t kAdamRow[7] = {0, 0, 4, 0, 2, 0, 1};
constexpr std::uint32_t kAdamColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};
constexpr std::uint32_t kAdamRowStep[7] = {8, 8, 8, 4, 4, 2, 2};

std::uint32_t pngBigEndian(const std::uint8_t* bytes)
{
    // Each byte is widened before the shift; as a signed int, a first byte of 0x80 or more would
    // be shifted into the sign bit.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

bool pngChunkNamed(const std::uint8_t* name, const char* text)
{
    // Chunk names have no terminating zero, so exactly four bytes are compared.
    return std::memcmp(name, text, 4) == 0;
}

// Written without branches: the choice depends on the data, and mispredicted jumps cost more
// than the selects.
std::uint8_t pngPaeth(int left, int up, int upLeft)
{
    // The estimate is left + up - upLeft, and these are its distances to the three neighbours with
    // the common terms cancelled. For left 10, up 20 and upLeft 12 they are 8, 2 and 6, so up is
    // chosen. On a tie left wins over up, and up over upLeft, as the format demands.
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
    return static_cast<std::uint8_t>(toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft);
}

} // namespace

// Everything of one decode: the chunk being read, the header's values, the rows and the inflate
// stream. Lives from the start of a decode to the next decode or the converter's end.
struct GkPngConverter::Decoding {
    explicit Decoding(GkPngConverter& converter) : owner(converter), input(kPngInputBufferSize) {}
    ~Decoding()
    {
        // inflateEnd may only see a stream that inflateInit2 has set up, and a decode can stop
        // before that.
        if (streamOpen) {
            inflateEnd(&stream);
        }
    }
    // zlib's inner state points back to its z_stream, so a member-by-member copy would not be a
    // usable stream.
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;

    // Each chunk is taken in this order: its header, its data until chunkLeft is 0, then
    // FinishChunk for the CRC. Leaving a step out would make the next header start in the wrong
    // place.
    bool ReadChunkHeader();
    std::uint32_t ReadChunkData(void* into, std::uint32_t count);
    bool FinishChunk();
    bool SkipChunk();
    // Reads the chunks up to the first image data; false on a refusal.
    bool ReadChunks();
    bool ReadHeader();
    bool ReadPalette();
    bool RefillInput();
    // Inflates `count` bytes; false when the data end or do not inflate.
    bool FillRow(std::uint8_t* into, std::uint32_t count);
    // Undoes the filter of the current row; false for an unknown filter type.
    bool Unfilter(std::uint32_t bytes);
    void StoreRow(std::uint8_t* pixels, std::uint8_t* alpha, std::uint32_t columns, std::uint32_t y,
                  std::uint32_t firstColumn, std::uint32_t columnStep) const;
    // Non-interlaced images are not zeroed beforehand: every row is written whole, and after a
    // failure the rest is cleared.
    void DecodeRows(std::uint8_t* pixels, std::uint8_t* alpha);
    void ClearRowsFrom(std::uint8_t* pixels, std::uint8_t* alpha, std::uint32_t y) const;

    GkPngConverter& owner;
    bool headerSeen = false;
    bool paletteSeen = false;
    bool dataSeen = false;
    bool afterData = false;
    // Data bytes of the current chunk not yet read, without the CRC behind them. ReadChunks leaves
    // the first IDAT's length here for RefillInput.
    std::uint32_t chunkLeft = 0;
    std::uint32_t crc = 0;
    std::uint8_t name[4] = {};
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
    std::uint8_t interlace = 0;
    std::uint8_t channels = 0;
    std::uint8_t bitsPerPixel = 0;
    // Whole bytes of a full-width row as the file packs it, without the filter byte.
    std::uint16_t rowBytes = 0;
    // One filter byte and the row's bytes.
    std::vector<std::uint8_t> previous;
    std::vector<std::uint8_t> current;
    std::uint32_t pass = 0;
    std::uint32_t passRows = 0;
    std::uint32_t passColumns = 0;
    z_stream stream{};
    bool streamOpen = false;
    std::vector<std::uint8_t> input;
};

bool GkPngConverter::Decoding::ReadChunkHeader()
{
    std::uint8_t header[8];
    if (owner.Read(header, sizeof header) != sizeof header) {
        return false;
    }
    chunkLeft = pngBigEndian(header);
    std::memcpy(name, header + 4, 4);
    // The CRC of a chunk covers its name and data but not its length, so it starts with the name.
    crc = static_cast<std::uint32_t>(crc32(0, name, 4));
    return chunkLeft <= kPngMaxChunkLength;
}

std::uint32_t GkPngConverter::Decoding::ReadChunkData(void* into, std::uint32_t count)
{
    // Limited to the chunk, so the CRC is never taken for data. A result of 0 for a non-zero count
    // means either that the chunk is used up or that the feed has ended; callers tell the two
    // apart by chunkLeft.
    const std::uint32_t got = owner.Read(into, std::min(count, chunkLeft));
    crc = static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(into), got));
    chunkLeft -= got;
    return got;
}

bool GkPngConverter::Decoding::FinishChunk()
{
    // Expects chunkLeft to be 0: these four bytes are simply the next ones in the feed.
    std::uint8_t stored[4];
    if (owner.Read(stored, sizeof stored) != sizeof stored) {
        return false;
    }
    // A CRC that does not match is not acted on: the chunk counts as read.
    return true;
}

bool GkPngConverter::Decoding::SkipChunk()
{
    while (chunkLeft > 0) {
        // The skipped bytes go into the inflate input buffer. That is harmless before the image
        // data, but would overwrite input still waiting once rows are being decoded.
        if (ReadChunkData(input.data(), kPngInputBufferSize) == 0) {
            return false;
        }
    }
    return FinishChunk();
}

bool GkPngConverter::Decoding::ReadHeader()
{
    std::uint8_t header[13];
    // The tests run from left to right: a second header or a length other than 13 is refused
    // before its data are read.
    if (headerSeen || chunkLeft != sizeof header || ReadChunkData(header, sizeof header) != sizeof header ||
        !FinishChunk()) {
        return false;
    }
    headerSeen = true;
    const std::uint32_t fullWidth = pngBigEndian(header);
    const std::uint32_t fullHeight = pngBigEndian(header + 4);
    bitDepth = header[8];
    colourType = header[9];
    interlace = header[12];
    if (fullWidth < 1 || fullWidth > kPngMaxChunkLength || fullHeight < 1 || fullHeight > kPngMaxChunkLength) {
        return false;
    }
    if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16) {
        return false;
    }
    switch (colourType) {
    case 0:
        channels = 1;
        break;
    case 3:
        channels = 1;
        // A palette index has at most 8 bits; the other types handled here may use 16 bits per
        // sample.
        if (bitDepth > 8) {
            return false;
        }
        break;
    case 2:
    case 4:
    case 6:
        channels = colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
        if (bitDepth < 8) {
            return false;
        }
        break;
    default:
        return false;
    }
    if (interlace > 1 || header[10] != 0 || header[11] != 0) {
        return false;
    }
    bitsPerPixel = static_cast<std::uint8_t>(channels * bitDepth);
    // Row arithmetic is 16-bit: a row holds at most 65,535 bits, a picture at most 65,535 rows.
    const std::uint64_t rowBits = std::uint64_t{fullWidth} * bitsPerPixel + 7;
    // The bound is on bits with the rounding included. At 32 bits per pixel a width of 2047 gives
    // 65,511 and passes, while 2048 gives 65,543 and is refused.
    if (rowBits > kMaxRowBytes) {
        owner.TraceRefusal("PNG", "row bits", rowBits);
        return false;
    }
    if (fullHeight > 0xFFFF) {
        owner.TraceRefusal("PNG", "height", fullHeight);
        return false;
    }
    width = static_cast<std::uint16_t>(fullWidth);
    height = static_cast<std::uint16_t>(fullHeight);
    rowBytes = static_cast<std::uint16_t>(rowBits / 8);

    std::uint8_t* palette = owner.PaletteEntries();
    if (colourType == 0 || colourType == 4) {
        // Grey pictures get a ramp as their palette, so the base class can treat them like indexed
        // ones. Samples of 16 bits are later cut to their high byte, hence 256 entries there too.
        const std::uint32_t entries = colourType == 0 && bitDepth < 8 ? 1U << bitDepth : 256;
        for (std::uint32_t i = 0; i < entries; ++i) {
            // Spreads the levels over 0 to 255: 2-bit samples give 0, 85, 170 and 255. There are
            // at least two entries, so the divisor is not zero.
            const auto level = static_cast<std::uint8_t>(i * 255 / (entries - 1));
            palette[i * 3] = level;
            palette[i * 3 + 1] = level;
            palette[i * 3 + 2] = level;
        }
        owner.m_paletteEntries = static_cast<std::uint16_t>(entries);
    }
    if (colourType == 2 || colourType == 6) {
        // The alpha of type 6 goes to a plane of its own, so its colour rows are 24 bits deep like
        // those of type 2.
        owner.m_inputDepth = 24;
    } else if (colourType == 3 || bitDepth < 8) {
        owner.m_inputDepth = bitDepth;
    } else {
        owner.m_inputDepth = 8;
    }
    // Sized for the full width plus the filter byte, which also covers the shorter rows of
    // interlaced passes.
    previous.assign(std::size_t{rowBytes} + 1, 0);
    current.assign(std::size_t{rowBytes} + 1, 0);
    return true;
}

bool GkPngConverter::Decoding::ReadPalette()
{
    if (!headerSeen || paletteSeen) {
        return false;
    }
    paletteSeen = true;
    // For the other colour types a palette is only a suggestion; reading it into the table would
    // destroy the grey ramp made by ReadHeader.
    if (colourType != 3) {
        return SkipChunk();
    }
    // At most 256 entries of three bytes, the size of the base class's table. The length is
    // checked before the read, which writes straight into that table.
    if (chunkLeft > 768 || chunkLeft % 3 != 0) {
        return false;
    }
    const std::uint32_t bytes = chunkLeft;
    if (ReadChunkData(owner.PaletteEntries(), bytes) != bytes) {
        return false;
    }
    owner.m_paletteEntries = static_cast<std::uint16_t>(bytes / 3);
    return FinishChunk();
}

// Ends with the header of the first IDAT read and its data untouched, so that RefillInput can
// carry on from chunkLeft.
bool GkPngConverter::Decoding::ReadChunks()
{
    for (;;) {
        if (!ReadChunkHeader()) {
            return false;
        }
        if (pngChunkNamed(name, "IHDR")) {
            if (!ReadHeader()) {
                return false;
            }
        } else if (pngChunkNamed(name, "PLTE")) {
            if (!ReadPalette()) {
                return false;
            }
        } else if (pngChunkNamed(name, "tRNS")) {
            // Checked for its place only: the transparency does not change the pixels produced.
            if (!headerSeen || !SkipChunk()) {
                return false;
            }
        } else if (pngChunkNamed(name, "IDAT")) {
            // Indexed rows mean nothing without their palette, which therefore has to come before
            // the data.
            if (!headerSeen || (colourType == 3 && !paletteSeen)) {
                return false;
            }
            dataSeen = true;
            return true;
        } else if ((name[0] & kPngAncillary) != 0) {
            if (!SkipChunk()) {
                return false;
            }
        } else {
            // IEND before the image data, or a critical chunk of a name not known here.
            return false;
        }
    }
}

bool GkPngConverter::Decoding::RefillInput()
{
    // The compressed stream runs on across consecutive IDAT chunks, split at arbitrary bytes. This
    // is a loop because an IDAT may be empty; a chunk of another name ends the data.
    while (chunkLeft == 0) {
        if (!FinishChunk() || !ReadChunkHeader() || !pngChunkNamed(name, "IDAT")) {
            afterData = true;
            return false;
        }
    }
    const std::uint32_t got = ReadChunkData(input.data(), kPngInputBufferSize);
    if (got == 0) {
        return false;
    }
    stream.next_in = input.data();
    stream.avail_in = got;
    return true;
}

// Input left over from one row stays in the stream for the next, so the input buffer is refilled
// only when avail_in is 0. The filter byte is part of the count.
bool GkPngConverter::Decoding::FillRow(std::uint8_t* into, std::uint32_t count)
{
    stream.next_out = into;
    stream.avail_out = count;
    while (stream.avail_out > 0) {
        if (stream.avail_in == 0 && !RefillInput()) {
            return false;
        }
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // The stream may end exactly with the last byte of the row. If it ends earlier, the
            // row is incomplete and counts as failed.
            return stream.avail_out == 0;
        }
        // Z_BUF_ERROR with no input left only means that inflate could not go on yet; the next
        // turn refills. Any other result is a failure.
        if (result != Z_OK && !(result == Z_BUF_ERROR && stream.avail_in == 0)) {
            return false;
        }
    }
    return true;
}

bool GkPngConverter::Decoding::Unfilter(std::uint32_t bytes)
{
    // Both rows start behind their filter byte. The row above must already be unfiltered, and is
    // all zero for the first row of a pass.
    std::uint8_t* row = current.data() + 1;
    const std::uint8_t* up = previous.data() + 1;
    // Filters work on bytes, and the left neighbour is the same byte of the previous pixel: 3 back
    // for 8-bit colour, 8 back for 16-bit colour with alpha, 1 back for pixels smaller than a
    // byte.
    const std::uint32_t step = std::max<std::uint32_t>(1, bitsPerPixel / 8U);
    switch (current[0]) {
    case 0:
        return true;
    case 1:
        // The first pixel has nothing to its left, which counts as 0, so its bytes are already
        // right.
        for (std::uint32_t i = step; i < bytes; ++i) {
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
        }
        return true;
    case 2:
        for (std::uint32_t i = 0; i < bytes; ++i) {
            row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
        }
        return true;
    case 3:
        for (std::uint32_t i = 0; i < bytes; ++i) {
            const unsigned left = i >= step ? row[i - step] : 0U;
            // The sum is formed wider than a byte, as the average needs the carry: left 200 and up
            // 100 give 150. Only the final addition wraps at 256.
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + up[i]) >> 1));
        }
        return true;
    case 4:
        // In the first pixel left and upLeft count as 0, and the predictor then always comes out
        // as up.
        for (std::uint32_t i = 0; i < step && i < bytes; ++i) {
            row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
        }
        for (std::uint32_t i = step; i < bytes; ++i) {
            row[i] = static_cast<std::uint8_t>(row[i] + pngPaeth(row[i - step], up[i], up[i - step]));
        }
        return true;
    default:
        return false;
    }
}

void GkPngConverter::Decoding::StoreRow(std::uint8_t* pixels, std::uint8_t* alpha, std::uint32_t columns,
                                        std::uint32_t y, std::uint32_t firstColumn, std::uint32_t columnStep) const
{
    const std::uint8_t* raw = current.data() + 1;
    const std::uint32_t imageRowBytes = RowBytes(width, owner.m_inputDepth);
    std::uint8_t* out = pixels + std::size_t{y} * imageRowBytes;
    // 1 or 2 from here on, and 0 below 8 bits, where the branch that follows returns before using
    // it.
    const std::uint32_t sampleBytes = bitDepth / 8U;
    if (bitDepth < 8) {
        if (columnStep == 1) {
            // The image row is packed just like the file's row, so it is copied whole. This also
            // overwrites every byte of a buffer that was not zeroed.
            std::memcpy(out, raw, imageRowBytes);
            return;
        }
        const std::uint32_t perByte = 8U / bitDepth;
        const unsigned mask = (1U << bitDepth) - 1;
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint32_t x = firstColumn + c * columnStep;
            // Samples are numbered from the high bits: at 2 bits, c = 5 is in byte 1, shifted
            // right by 8 - 2 * 2 = 4.
            const unsigned sample = raw[c / perByte] >> (8 - bitDepth * (c % perByte + 1)) & mask;
            // Several passes contribute to the same byte, so the sample is ORed in. That needs the
            // image zeroed beforehand, which DecodeImages asks for when the file is interlaced.
            out[x / perByte] |= static_cast<std::uint8_t>(sample << (8 - bitDepth * (x % perByte + 1)));
        }
        return;
    }
    switch (colourType) {
    case 0:
    case 3:
    case 4: {
        const std::uint32_t stride = sampleBytes * channels;
        for (std::uint32_t c = 0; c < columns; ++c) {
            // Takes the first byte of each pixel: the index, the grey level or, at 16 bits, its
            // high byte. The alpha of type 4 is stepped over by the stride.
            out[firstColumn + c * columnStep] = raw[c * stride];
        }
        break;
    }
    case 2: {
        if (sampleBytes == 1 && columnStep == 1) {
            // The row's bytes are the image row's: red, green, blue.
            std::memcpy(out, raw, std::size_t{columns} * 3);
            break;
        }
        const std::uint32_t stride = sampleBytes * 3;
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint8_t* in = raw + c * stride;
            std::uint8_t* to = out + std::size_t{firstColumn + c * columnStep} * 3;
            to[0] = in[0];
            // Samples are stored high byte first, so stepping by sampleBytes picks the high byte
            // of each 16-bit colour.
            to[1] = in[sampleBytes];
            to[2] = in[2 * sampleBytes];
        }
        break;
    }
    default: {
        // The alpha plane holds one byte per pixel whatever the sample size, so its rows are width
        // bytes long.
        std::uint8_t* alphaRow = alpha + std::size_t{y} * width;
        if (sampleBytes == 1 && columnStep == 1) {
            for (std::uint32_t c = 0; c < columns; ++c) {
                out[c * 3] = raw[c * 4];
                out[c * 3 + 1] = raw[c * 4 + 1];
                out[c * 3 + 2] = raw[c * 4 + 2];
                alphaRow[c] = raw[c * 4 + 3];
            }
            break;
        }
        const std::uint32_t stride = sampleBytes * 4;
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint8_t* in = raw + c * stride;
            const std::uint32_t x = firstColumn + c * columnStep;
            std::uint8_t* to = out + std::size_t{x} * 3;
            to[0] = in[0];
            to[1] = in[sampleBytes];
            to[2] = in[2 * sampleBytes];
            alphaRow[x] = in[3 * sampleBytes];
        }
        break;
    }
    }
}

void GkPngConverter::Decoding::ClearRowsFrom(std::uint8_t* pixels, std::uint8_t* alpha, std::uint32_t y) const
{
    const std::size_t imageRowBytes = RowBytes(width, owner.m_inputDepth);
    std::memset(pixels + y * imageRowBytes, 0, (height - y) * imageRowBytes);
    if (alpha != nullptr) {
        std::memset(alpha + std::size_t{y} * width, 0, std::size_t{height - y} * width);
    }
}

void GkPngConverter::Decoding::DecodeRows(std::uint8_t* pixels, std::uint8_t* alpha)
{
    const std::uint32_t passes = interlace != 0 ? 7 : 1;
    for (pass = 0; pass < passes; ++pass) {
        const std::uint32_t firstColumn = interlace != 0 ? kAdamColumn[pass] : 0;
        const std::uint32_t firstRow = interlace != 0 ? kAdamRow[pass] : 0;
        const std::uint32_t columnStep = interlace != 0 ? kAdamColumnStep[pass] : 1;
        const std::uint32_t rowStep = interlace != 0 ? kAdamRowStep[pass] : 1;
        // Rounds up the number of columns the pass reaches: in pass 1, which starts at column 4
        // with step 8, a width of 5 gives (5 - 4 + 7) / 8 = 1 and a width of 4 gives none.
        passColumns = width > firstColumn ? (width - firstColumn + columnStep - 1) / columnStep : 0;
        passRows = height > firstRow ? (height - firstRow + rowStep - 1) / rowStep : 0;
        if (passColumns == 0 || passRows == 0) {
            // An empty pass has no bytes in the stream, not even filter bytes, so nothing may be
            // read for it.
            continue;
        }
        const std::uint32_t bytes = (passColumns * bitsPerPixel + 7) / 8;
        // Each pass is filtered as a picture of its own; the last row of the pass before must not
        // serve as the row above.
        std::fill(previous.begin(), previous.end(), 0);
        for (std::uint32_t r = 0; r < passRows; ++r) {
            // After a failure of the data or of inflating, the rows not reached stay zero.
            if (!FillRow(current.data(), bytes + 1) || !Unfilter(bytes)) {
                // Without interlacing r is also the picture row, so the rows from r on are the
                // ones not written. An interlaced picture was zeroed at the start, and clearing
                // here would wipe pixels of earlier passes.
                if (interlace == 0) {
                    ClearRowsFrom(pixels, alpha, r);
                }
                return;
            }
            StoreRow(pixels, alpha, passColumns, firstRow + r * rowStep, firstColumn, columnStep);
            // Swaps the buffers instead of copying: the unfiltered row becomes the row above, and
            // the old one is overwritten by the next FillRow. StoreRow reads current, so it has to
            // come first.
            std::swap(previous, current);
        }
    }
}

GkPngConverter::GkPngConverter(std::uint16_t id) : GkImageConverter(id) {}

GkPngConverter::~GkPngConverter() = default;

int GkPngConverter::DecodeImages(int /*maximum*/)
{
    // Ends the inflate stream of an earlier decode before anything new is read.
    m_decoding.reset();
    if (!HasDataCallback("PNG")) {
        return 0;
    }
    std::uint8_t signature[8];
    if (Read(signature, sizeof signature) != sizeof signature ||
        std::memcmp(signature, kPngSignature, sizeof signature) != 0) {
        return 0;
    }
    m_decoding = std::make_unique<Decoding>(*this);
    Decoding& decoding = *m_decoding;
    // 15 is the largest window, so a stream made with any smaller one inflates as well.
    if (inflateInit2(&decoding.stream, 15) != Z_OK) {
        return 0;
    }
    decoding.streamOpen = true;
    if (!decoding.ReadChunks()) {
        return 0;
    }
    // Reported only once the chunks before the image data are in, so the callback can already rely
    // on the palette.
    NotifyState(kHeaderRead);
    const std::uint32_t width = decoding.width;
    const std::uint32_t height = decoding.height;
    const bool withAlpha = decoding.colourType == 6;
    const std::uint64_t rowsBytes = std::uint64_t{RowBytes(width, m_inputDepth)} * height;
    // Rows of colours that become 32-bit pixels get a buffer that holds the pixels, where the
    // conversion makes them (GkImageConverter::ConvertInPlace); the alpha plane fills it up.
    const std::uint64_t pixelBytes = std::uint64_t{width} * height * 4;
    const bool convertsInPlace = m_inputDepth == 24 && m_outputDepth == 32;
    // For 100 x 50 pixels with alpha both sums agree: 15,000 bytes of colours and 5,000 of alpha
    // make the 20,000 of the 32-bit pixels. Without alpha, the colours fill only the first 15,000
    // bytes of an in-place buffer.
    const std::uint64_t bytes =
        convertsInPlace ? pixelBytes : rowsBytes + (withAlpha ? std::uint64_t{width} * height : 0);
    if (!ImageFits("PNG", width, height, bytes)) {
        return 0;
    }
    GkBitmap* image =
        AddImage(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                 static_cast<std::uint32_t>(bytes), withAlpha ? GkBitmap::kAlpha : 0, decoding.interlace != 0);
    if (image == nullptr) {
        TraceRefusal("PNG", "no memory for image bytes", bytes);
        return 0;
    }
    auto* pixels = static_cast<std::uint8_t*>(image->data);
    // DecodeRows has no result to check: after damaged or missing data the picture is still
    // counted below, with blank pixels where nothing was decoded.
    decoding.DecodeRows(pixels, withAlpha ? pixels + rowsBytes : nullptr);
    ++m_imageCount;
    NotifyState(kImageComplete | kFinished);
    return 1;
}
