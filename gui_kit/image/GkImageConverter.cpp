/*
 * Carries a picture's bytes from the data callback to a decoder and turns the decoded rows into
 * output pixels. A derived decoder pulls bytes with Read, checks the size with ImageFits, gets a
 * buffer from AddImage and raises m_imageCount once the image is to be kept. ConvertImages then
 * visits the counted images, and ConvertImage takes one of three ways: in place, a direct loop
 * from 24 to 32 bits, or row by row through ConvertRow. FinishImage records the depth and the
 * transparent value, which must agree with what ConvertRow wrote.
 */
#include "gui_kit/image/GkImageConverter.h"

#include "gui_kit/core/GkTrace.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

// The palette has all 256 entries from the start, black, so an 8-bit index stays inside it even
// when the file's colour table is shorter.
GkImageConverter::GkImageConverter(std::uint16_t id) : m_id(id), m_palette(256 * 3, 0), m_ring(kRingSize, 0) {}

GkImageConverter::~GkImageConverter()
{
    // Entries that were added but never counted are released here too. The pixel buffer is raw
    // storage from operator new, so it goes back separately from its record; after a failed
    // conversion it is null, which operator delete accepts.
    for (ImageEntry& entry : m_images) {
        if (!entry.handedOut) {
            ::operator delete(entry.bitmap->data);
            delete entry.bitmap;
        }
    }
}

// Best called before decoding, because a decoder may size its buffer for the output depth. A later
// change still works for images not yet converted, since ConvertImage compares the buffer size
// again, but may then cost a second buffer.
void GkImageConverter::SetOutputFormat(const std::uint8_t* targetPalette, std::uint16_t colourCode, bool colourCube)
{
    m_targetPalette = targetPalette;
    m_colourCode = colourCode;
    m_colourCube = colourCube;
    switch (colourCode) {
    case 2:
        m_outputDepth = 1;
        break;
    case 4:
        m_outputDepth = 2;
        break;
    case 16:
        m_outputDepth = 4;
        break;
    case kColourCode16:
        m_outputDepth = 16;
        break;
    case kColourCode32:
        m_outputDepth = 32;
        break;
    default:
        m_outputDepth = 8;
        break;
    }
}

std::uint16_t GkImageConverter::PutData(const void* bytes, std::size_t count)
{
    if (bytes == nullptr) {
        return 0;
    }
    // Adding kRingSize keeps the unsigned difference from wrapping below zero: with m_write 10 and
    // m_read 550, (10 + 560 - 550) % 560 gives 20 bytes held.
    const std::size_t held = (m_write + kRingSize - m_read) % kRingSize;
    // One byte of the ring stays unused, so that equal positions can only mean empty. When the
    // result is smaller than count, the callback has to keep the rest for its next call.
    const std::size_t take = std::min(count, kRingSize - 1 - held);
    // The copy is split at the end of the ring: 100 bytes put at position 500 go 60 to the end and
    // 40 to the start.
    const std::size_t first = std::min(take, kRingSize - m_write);
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    std::memcpy(m_ring.data() + m_write, from, first);
    std::memcpy(m_ring.data(), from + first, take - first);
    m_write = (m_write + take) % kRingSize;
    return static_cast<std::uint16_t>(take);
}

// Empties the ring first and asks the callback only when nothing is left, so a request may be far
// larger than the ring. A short result is the one sign that the data have ended; callers compare
// it with count.
std::uint32_t GkImageConverter::Read(void* into, std::uint32_t count)
{
    auto* to = static_cast<std::uint8_t*>(into);
    std::uint32_t copied = 0;
    while (copied < count) {
        if (m_read == m_write) {
            if (m_callback == nullptr) {
                break;
            }
            // The request bit is set for the length of this call only, so that a later progress
            // report is not taken for a request for bytes.
            m_state |= kMoreData;
            const int more = m_callback(m_id, m_state, this);
            m_state &= static_cast<std::uint16_t>(~kMoreData);
            // A callback that says "more" but hands nothing over would be asked for ever.
            if (more == 0 || m_read == m_write) {
                break;
            }
            // The callback has moved m_write through PutData, so the positions are looked at
            // afresh before copying.
            continue;
        }
        // Only the stretch up to the end of the ring is contiguous. Data that wrap round are
        // copied in two turns of the loop.
        const std::size_t ready = m_write > m_read ? m_write - m_read : kRingSize - m_read;
        const std::size_t n = std::min<std::size_t>(ready, count - copied);
        std::memcpy(to + copied, m_ring.data() + m_read, n);
        m_read = (m_read + n) % kRingSize;
        copied += static_cast<std::uint32_t>(n);
    }
    return copied;
}

void GkImageConverter::NotifyState(std::uint16_t bits)
{
    m_state |= bits;
    if (m_callback != nullptr) {
        m_callback(m_id, m_state, this);
    }
}

void GkImageConverter::ReportError(const char* text)
{
    // The text is stored before the callback is told, so that the callback can already read it
    // through ErrorText. Longer texts are cut to 81 characters.
    std::snprintf(m_errorText, sizeof m_errorText, "%s", text);
    NotifyState(kFailed);
}

// Only writes the trace: neither the state nor the error text changes, so the caller still has to
// return its own failure.
void GkImageConverter::TraceRefusal(const char* format, const char* what, std::uint64_t value) const
{
    char text[160];
    std::snprintf(text, sizeof text, "%s picture refused: %s %" PRIu64, format, what, value);
    GkTrace::g_trace.line(TCSI::kTraceError, text);
}

bool GkImageConverter::HasDataCallback(const char* format) const
{
    if (m_callback != nullptr) {
        return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s picture not decoded: no data callback", format);
    GkTrace::g_trace.line(TCSI::kTraceError, text);
    return false;
}

bool GkImageConverter::ImageFits(const char* format, std::uint32_t width, std::uint32_t height,
                                 std::uint64_t bytes) const
{
    // The 32-bit output is the largest an image can be converted to.
    const std::uint64_t total = m_charged + Charge(width, height, bytes);
    // A total equal to the bound passes. A first image of 2048 x 2048 counts 2048 * 2048 * 4 =
    // 16,777,216 bytes, which is just the bound, even if its decoded rows are only 1 bit deep.
    if (total > kMaxImageBytes) {
        TraceRefusal(format, "image bytes", total);
        return false;
    }
    return true;
}

// Call ImageFits first: it keeps the charge small enough for the 32-bit field. The image stays out
// of reach of GetImage and ConvertImages until the decoder raises m_imageCount.
GkBitmap* GkImageConverter::AddImage(std::uint16_t width, std::uint16_t height, std::uint32_t bytes, std::uint8_t flags,
                                     bool zeroed)
{
    auto* bitmap = new (std::nothrow) GkBitmap;
    if (bitmap == nullptr) {
        return nullptr;
    }
    bitmap->data = ::operator new(bytes, std::nothrow);
    if (bitmap->data == nullptr) {
        delete bitmap;
        return nullptr;
    }
    if (zeroed) {
        std::memset(bitmap->data, 0, bytes);
    }
    bitmap->flags = flags;
    // This is already the output depth, although the rows are still at the input depth until
    // ConvertImage has run.
    bitmap->bitsPerPixel = m_outputDepth;
    bitmap->width = width;
    bitmap->height = height;
    const auto charge = static_cast<std::uint32_t>(Charge(width, height, bytes));
    m_images.push_back({bitmap, bytes, false, false, charge});
    m_charged += charge;
    return bitmap;
}

void GkImageConverter::DropLastImage()
{
    // With every image counted there is nothing to drop; without this test a finished image would
    // be lost.
    if (m_images.size() <= m_imageCount) {
        return;
    }
    ::operator delete(m_images.back().bitmap->data);
    delete m_images.back().bitmap;
    m_charged -= m_images.back().charge;
    m_images.pop_back();
}

GkBitmap* GkImageConverter::GetImage(int index)
{
    if (index < 0 || index >= m_imageCount) {
        return nullptr;
    }
    ImageEntry& entry = m_images[static_cast<std::size_t>(index)];
    // From here on the destructor leaves the image alone. The entry stays in the table, so asking
    // again gives the same pointer, and an image should be converted before the caller releases
    // it.
    entry.handedOut = true;
    return entry.bitmap;
}

void GkImageConverter::ConvertImages()
{
    for (int index = 0; index < m_imageCount; ++index) {
        ConvertImage(index);
    }
}

GkImageConverter::Rgb GkImageConverter::PixelColour(const std::uint8_t* row, std::uint32_t index) const
{
    if (m_inputDepth == 24) {
        const std::uint8_t* p = row + std::size_t{index} * 3;
        return {p[0], p[1], p[2]};
    }
    const std::uint8_t* entry = m_palette.data() + std::size_t{SampleIndex(row, index)} * 3;
    return {entry[0], entry[1], entry[2]};
}

std::uint32_t GkImageConverter::SampleIndex(const std::uint8_t* row, std::uint32_t index) const
{
    switch (m_inputDepth) {
    case 1:
        // The leftmost pixel sits in the highest bits. At 2 bits, index 5 is in byte 5 >> 2 = 1,
        // shifted right by 6 - 2 * 1 = 4.
        return (row[index >> 3] >> (7 - (index & 7))) & 0x01;
    case 2:
        return (row[index >> 2] >> (6 - 2 * (index & 3))) & 0x03;
    case 4:
        return (row[index >> 1] >> (4 - 4 * (index & 1))) & 0x0F;
    default:
        return row[index];
    }
}

void GkImageConverter::ConvertRow(const std::uint8_t* source, std::uint8_t* destination, std::uint32_t width)
{
    const bool indexed = m_inputDepth <= 8;
    // Rows of 24 bits carry no index to compare, so their pixels are never written as transparent
    // here.
    const bool transparent = indexed && TransparentInForce();
    if (m_outputDepth == 32 && m_inputDepth == 8) {
        // The common case of GIF frames and grey pictures: through the table of the palette.
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t index = source[x];
            // The value 1 is the one FinishImage records as transparent for this depth. m_lookup
            // must have been filled from the palette by ConvertImage before the first row.
            const std::uint32_t pixel = transparent && index == m_transparentIndex ? 1U : m_lookup[index];
            std::memcpy(destination + std::size_t{x} * 4, &pixel, 4);
        }
        return;
    }
    // With a transparent index in force the small depths keep one byte per pixel.
    const bool bytePerPixel = m_outputDepth < 8 && TransparentInForce();
    for (std::uint32_t x = 0; x < width; ++x) {
        if (transparent && SampleIndex(source, x) == m_transparentIndex) {
            switch (m_outputDepth) {
            case 32: {
                const std::uint32_t pixel = 1;
                std::memcpy(destination + std::size_t{x} * 4, &pixel, 4);
                break;
            }
            case 16:
                destination[std::size_t{x} * 2] = 1;
                destination[std::size_t{x} * 2 + 1] = 0;
                break;
            default:
                // Marks the pixel in a whole byte, also at 1, 2 and 4 bits. The grey levels there
                // reach at most 15, so none can be mistaken for 0xFF.
                destination[x] = 0xFF;
                break;
            }
            continue;
        }
        const Rgb colour = PixelColour(source, x);
        switch (m_outputDepth) {
        case 32: {
            const std::uint32_t pixel =
                colour.blue | std::uint32_t{colour.green} << 8 | std::uint32_t{colour.red} << 16;
            std::memcpy(destination + std::size_t{x} * 4, &pixel, 4);
            break;
        }
        case 16: {
            // Keeps the top 5, 6 and 5 bits: red 255, green 128, blue 0 gives 31 << 11 | 32 << 5 =
            // 0xFC00, stored as 0x00 and then 0xFC.
            const unsigned pixel = (colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3;
            destination[std::size_t{x} * 2] = static_cast<std::uint8_t>(pixel);
            destination[std::size_t{x} * 2 + 1] = static_cast<std::uint8_t>(pixel >> 8);
            break;
        }
        case 8:
            // Red, green and blue of 255, 128 and 64 give 0xE0 | 0x10 | 0x01 = 0xF1.
            destination[x] =
                static_cast<std::uint8_t>((colour.red & 0xE0) | ((colour.green >> 3) & 0x1C) | colour.blue >> 6);
            break;
        default: {
            // The weights add up to 256, so white stays 255 after the shift and no level
            // overflows.
            const unsigned grey = (colour.red * 77U + colour.green * 150U + colour.blue * 29U) >> 8;
            const unsigned level = grey >> (8 - m_outputDepth);
            if (bytePerPixel) {
                destination[x] = static_cast<std::uint8_t>(level);
            } else {
                const unsigned perByte = 8U / m_outputDepth;
                // At 2 bits, x = 5 goes to byte 1 with a shift of 8 - 2 * (1 + 1) = 4. The level
                // is ORed in, which relies on the destination having been cleared.
                const unsigned shift = 8 - m_outputDepth * (x % perByte + 1);
                destination[x / perByte] |= static_cast<std::uint8_t>(level << shift);
            }
            break;
        }
        }
    }
}

void GkImageConverter::ConvertImage(int index)
{
    ImageEntry& entry = m_images[static_cast<std::size_t>(index)];
    // A second call must not read output pixels as if they were decoded rows.
    if (entry.converted) {
        return;
    }
    GkBitmap* bitmap = entry.bitmap;
    const std::uint32_t width = bitmap->width;
    const std::uint32_t height = bitmap->height;
    const bool transparent = TransparentInForce();
    // With a transparent index the small depths take a byte per pixel: a row 10 pixels wide at 1
    // bit needs 10 bytes instead of 2. ConvertRow makes the same choice through bytePerPixel.
    const std::uint32_t outRowBytes = transparent && m_outputDepth <= 8 ? width : RowBytes(width, m_outputDepth);
    // Within the bound that decoding checked at 32 bits, the largest output.
    const std::uint32_t bytes = outRowBytes * height;
    // Set before the work, so an image that runs out of memory below is not tried again either.
    entry.converted = true;
    const bool alphaPlane = (bitmap->flags & GkBitmap::kAlpha) != 0;
    // A decoder that gave the rows a buffer as large as the pixels has them made in place.
    if (m_inputDepth == 24 && m_outputDepth == 32 && entry.bytes == bytes) {
        ConvertInPlace(*bitmap, alphaPlane);
        FinishImage(*bitmap);
        return;
    }
    auto* out = static_cast<std::uint8_t*>(::operator new(bytes, std::nothrow));
    if (out == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text, "image converter: no memory for the %" PRIu32 " bytes of image %d", bytes,
                      index);
        GkTrace::g_trace.line(TCSI::kTraceError, text);
        // An empty image rather than rows the screen would misread.
        ::operator delete(bitmap->data);
        bitmap->data = nullptr;
        bitmap->width = 0;
        bitmap->height = 0;
        entry.bytes = 0;
        return;
    }
    // Rows of fewer than 8 bits per pixel are put together bit by bit; every other row is
    // written whole.
    if (m_outputDepth < 8) {
        std::memset(out, 0, bytes);
    }
    const std::uint32_t inRowBytes = RowBytes(width, m_inputDepth);
    const auto* source = static_cast<const std::uint8_t*>(bitmap->data);
    if (m_inputDepth == 24 && m_outputDepth == 32) {
        // The alpha plane, one byte per pixel, follows directly behind the last row of colours.
        const std::uint8_t* alpha = alphaPlane ? source + std::size_t{inRowBytes} * height : nullptr;
        auto* pixels = out;
        const std::size_t count = std::size_t{width} * height;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = source + i * 3;
            const std::uint32_t pixel = p[2] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]} << 16 |
                                        (alpha != nullptr ? std::uint32_t{alpha[i]} << 24 : 0U);
            std::memcpy(pixels + i * 4, &pixel, 4);
        }
    } else {
        if (m_inputDepth <= 8) {
            for (std::size_t i = 0; i < 256; ++i) {
                const std::uint8_t* rgb = m_palette.data() + i * 3;
                m_lookup[i] = rgb[2] | std::uint32_t{rgb[1]} << 8 | std::uint32_t{rgb[0]} << 16;
            }
        }
        for (std::uint32_t y = 0; y < height; ++y) {
            ConvertRow(source + std::size_t{y} * inRowBytes, out + std::size_t{y} * outRowBytes, width);
        }
    }
    FinishImage(*bitmap);
    ::operator delete(bitmap->data);
    // The old rows are given up only now that each pixel has been made from them.
    bitmap->data = out;
    entry.bytes = bytes;
}

void GkImageConverter::ConvertInPlace(GkBitmap& bitmap, bool alphaPlane)
{
    // Rows of red, green and blue take three quarters of the bytes of the 32-bit pixels, and with
    // the alpha plane behind them exactly those bytes: the pixels are made in the same buffer, from
    // the last to the first, so that each pixel is written behind the colours still to be read.
    // Only the alpha plane, which the last pixels overwrite, is read from a copy. This spares a
    // second buffer as large as the picture, which costs more in fresh pages than the conversion
    // itself.
    const std::size_t count = std::size_t{bitmap.width} * bitmap.height;
    auto* data = static_cast<std::uint8_t*>(bitmap.data);
    std::vector<std::uint8_t> alpha;
    if (alphaPlane) {
        alpha.assign(data + count * 3, data + count * 4);
    }
    for (std::size_t i = count; i-- > 0;) {
        const std::uint8_t* p = data + i * 3;
        // The pixel is complete in a local before it is stored, because near the start the two
        // ranges overlap: pixel 1 is read from bytes 3 to 5 and written to bytes 4 to 7.
        const std::uint32_t pixel = p[2] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]} << 16 |
                                    (alphaPlane ? std::uint32_t{alpha[i]} << 24 : 0U);
        std::memcpy(data + i * 4, &pixel, 4);
    }
}

void GkImageConverter::FinishImage(GkBitmap& bitmap) const
{
    bitmap.bitsPerPixel = m_outputDepth;
    if (TransparentInForce()) {
        bitmap.flags |= GkBitmap::kTransparent;
        // These are the values ConvertRow writes for transparent pixels; change both together.
        bitmap.transparent = m_outputDepth <= 8 ? 255 : 1;
    } else {
        bitmap.flags &= static_cast<std::uint8_t>(~GkBitmap::kTransparent);
        bitmap.transparent = 0;
    }
}
