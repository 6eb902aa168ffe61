/*
 * Decodes a GIF 87a or 89a stream into one 8-bit bitmap per image. DecodeImages checks the header,
 * then handles one introducer byte at a time: ReadGraphicControl fills the frame record of the
 * image to come, and ReadImage adds the bitmap and has DecodeLzw fill it from the data sub-blocks.
 * Records and images are matched by m_imageCount, which goes up only when an image is kept.
 * m_block is shared by the extensions and the image data, so its contents last only until the next
 * sub-block is read. ConvertImages runs afterwards and needs the records for each frame's
 * transparency.
 */
#include "gui_kit/image/GkGifConverter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kGifReadError[] = "Read error on image data.";

constexpr std::uint8_t kGifExtension = 0x21;
constexpr std::uint8_t kGifImage = 0x2C;
constexpr std::uint8_t kGifTrailer = 0x3B;
constexpr std::uint8_t kGifGraphicControl = 0xF9;

// The four passes of an interlaced image: first row and step.
constexpr std::uint32_t kGifPassStart[4] = {0, 4, 2, 1};
constexpr std::uint32_t kGifPassStep[4] = {8, 8, 4, 2};

// Low byte first: FF FF gives -1 here and 65535 from gifWord.
std::int16_t gifSignedWord(const std::uint8_t* bytes)
{
    return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

std::uint16_t gifWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

// The code tables hold one slot per code and the stack one more. A string stays shorter than that
// even when its first byte is pushed a second time, so DecodeLzw checks no lower bound on the
// stack.
GkGifConverter::GkGifConverter(std::uint16_t id)
    : GkImageConverter(id), m_prefix(kTableSize, 0), m_suffix(kTableSize, 0), m_stack(kTableSize + 1, 0),
      m_block(kBlockSize, 0)
{
}

GkGifConverter::~GkGifConverter() = default;

GkGifFrameInfo& GkGifConverter::FrameRecord(std::uint32_t index)
{
    while (m_frames.size() <= index) {
        m_frames.push_back(GkGifFrameInfo{});
    }
    m_lastFrameInfo = static_cast<std::int16_t>(index);
    return m_frames[index];
}

bool GkGifConverter::ReadColourTable(std::uint32_t entries)
{
    const std::uint32_t bytes = entries * 3;
    if (Read(PaletteEntries(), bytes) != bytes) {
        ReportError("Bad Colormap");
        ReportError(kGifReadError);
        return false;
    }
    NotifyState(kColourTableRead);
    m_paletteEntries = 256;
    return true;
}

// Drops data up to and including the zero length byte that ends a chain of sub-blocks; false means
// that the data ran out first.
bool GkGifConverter::SkipSubBlocks()
{
    for (;;) {
        std::uint8_t size = 0;
        if (Read(&size, 1) != 1) {
            return false;
        }
        if (size == 0) {
            return true;
        }
        if (Read(m_block.data(), size) != size) {
            return false;
        }
    }
}

bool GkGifConverter::ReadGraphicControl()
{
    std::uint8_t size = 0;
    if (Read(&size, 1) != 1) {
        return false;
    }
    // A control block shorter than four bytes then reads as zero in its missing fields, not as
    // data left by an earlier sub-block.
    std::fill(m_block.begin(), m_block.begin() + 4, 0);
    if (Read(m_block.data(), size) != size) {
        return false;
    }
    const std::uint8_t packed = m_block[0];
    // m_imageCount is still the index of the image to come, so ReadImage finds this same record.
    GkGifFrameInfo& frame = FrameRecord(m_imageCount);
    frame.disposal = static_cast<std::uint8_t>(packed >> 2 & 0x07);
    frame.userInput = static_cast<std::uint8_t>(packed >> 1 & 0x01);
    frame.delay = gifWord(&m_block[1]);
    m_screen.extended = 1;
    if ((packed & 0x01) != 0) {
        frame.transparentFlag = 1;
        frame.transparentIndex = m_block[3];
        m_transparentIndex = m_block[3];
        m_transparencyMode |= kTransparentIndex;
    }
    // A first sub-block of length 0 was the terminator.
    return size == 0 || SkipSubBlocks();
}

int GkGifConverter::DecodeImages(int maximum)
{
    if (!HasDataCallback("GIF")) {
        return 0;
    }
    std::uint8_t signature[6];
    if (Read(signature, sizeof signature) != sizeof signature) {
        ReportError("Error reading magic number.");
        return 0;
    }
    if (std::memcmp(signature, "GIF", 3) != 0) {
        ReportError("Not a GIF file.");
        return 0;
    }
    if (std::memcmp(signature + 3, "87a", 3) == 0) {
        m_screen.extended = 0;
    } else if (std::memcmp(signature + 3, "89a", 3) == 0) {
        m_screen.extended = 1;
    } else {
        ReportError("Bad version number, not '87a' or '89a'.");
        return 0;
    }
    std::uint8_t screen[7];
    if (Read(screen, sizeof screen) != sizeof screen) {
        ReportError("Failed to read screen descriptor.");
        return 0;
    }
    m_screen.width = gifSignedWord(screen);
    m_screen.height = gifSignedWord(screen + 2);
    // The three low bits give 2 to 256 entries: 0 gives 2, 7 gives 2 << 7 = 256.
    m_screen.globalColourCount = static_cast<std::uint16_t>(2U << (screen[4] & 0x07));
    m_screen.backgroundIndex = screen[5];
    m_screen.backgroundColour = 0;
    m_screen.aspectRatio = screen[6];
    NotifyState(kHeaderRead);
    m_inputDepth = 8;
    if ((screen[4] & 0x80) != 0 && !ReadColourTable(m_screen.globalColourCount)) {
        return 0;
    }

    while (m_imageCount < maximum) {
        std::uint8_t introducer = 0;
        if (Read(&introducer, 1) != 1) {
            ReportError(kGifReadError);
            return 0;
        }
        if (introducer == kGifExtension) {
            std::uint8_t label = 0;
            if (Read(&label, 1) != 1) {
                ReportError(kGifReadError);
                return 0;
            }
            const bool read = label == kGifGraphicControl ? ReadGraphicControl() : SkipSubBlocks();
            if (!read) {
                ReportError(kGifReadError);
                return 0;
            }
        } else if (introducer == kGifImage) {
            const ImageOutcome outcome = ReadImage();
            if (outcome == ImageOutcome::Failed) {
                return 0;
            }
            // A dropped image ends the decoding, since the rest of its data is not skipped. Images
            // kept before it still make the call a success.
            if (outcome == ImageOutcome::Dropped) {
                return m_imageCount > 0 ? 1 : 0;
            }
        } else if (introducer == kGifTrailer) {
            NotifyState(kFinished);
            return 1;
        }
        // Any other byte is passed over.
    }
    return 1;
}

GkGifConverter::ImageOutcome GkGifConverter::ReadImage()
{
    std::uint8_t descriptor[9];
    if (Read(descriptor, sizeof descriptor) != sizeof descriptor) {
        ReportError(kGifReadError);
        return ImageOutcome::Failed;
    }
    GkGifFrameInfo& frame = FrameRecord(m_imageCount);
    frame.left = gifSignedWord(descriptor);
    frame.top = gifSignedWord(descriptor + 2);
    frame.width = gifWord(descriptor + 4);
    frame.height = gifWord(descriptor + 6);
    const std::uint8_t packed = descriptor[8];
    if ((packed & 0x80) != 0 && !ReadColourTable(2U << (packed & 0x07))) {
        return ImageOutcome::Failed;
    }
    std::uint8_t minCodeSize = 0;
    if (Read(&minCodeSize, 1) != 1) {
        ReportError(kGifReadError);
        return ImageOutcome::Dropped;
    }
    const std::uint32_t width = frame.width;
    const std::uint32_t height = frame.height;
    if (width >= kMaxSide || height >= kMaxSide) {
        return ImageOutcome::Dropped;
    }
    // The clear code of a larger size lies beyond the code table.
    if (minCodeSize > 11) {
        TraceRefusal("GIF", "minimum code size", minCodeSize);
        ReportError(kGifReadError);
        return ImageOutcome::Dropped;
    }
    const std::uint32_t bytes = width * height;
    if (!ImageFits("GIF", width, height, bytes)) {
        return ImageOutcome::Dropped;
    }
    GkBitmap* image = AddImage(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), bytes, 0);
    if (image == nullptr) {
        ReportError("Out Of Memory");
        return ImageOutcome::Dropped;
    }
    m_minCodeSize = minCodeSize;
    const LzwOutcome outcome = DecodeLzw(static_cast<std::uint8_t*>(image->data), width, height, (packed & 0x40) != 0);
    // EarlyEnd alone takes the bitmap back out. After a bad code or a premature end of data the
    // rows decoded so far are kept and the image counts.
    if (outcome == LzwOutcome::EarlyEnd) {
        DropLastImage();
        return ImageOutcome::Dropped;
    }
    if (outcome == LzwOutcome::BadCode) {
        ReportError(kGifReadError);
    }
    ++m_imageCount;
    NotifyState(kImageComplete);
    return ImageOutcome::Kept;
}

// Loads the next sub-block into m_block. False covers both the normal terminator, which reports
// nothing, and a failed read, which does; DecodeLzw treats the two alike.
bool GkGifConverter::NextDataBlock()
{
    std::uint8_t size = 0;
    if (Read(&size, 1) != 1) {
        ReportError(kGifReadError);
        return false;
    }
    if (size == 0) {
        return false;
    }
    m_blockLength = Read(m_block.data(), size);
    m_blockPosition = 0;
    if (m_blockLength != size) {
        ReportError(kGifReadError);
        return false;
    }
    return true;
}

GkGifConverter::LzwOutcome GkGifConverter::DecodeLzw(std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                                                     bool interlaced)
{
    m_blockLength = 0;
    m_blockPosition = 0;
    // Without this exit a height of 0 would never equal ++y below, and rows would be written
    // outside the pixels.
    if (width == 0 || height == 0) {
        return LzwOutcome::Filled;
    }
    // A minimum size of 2 gives roots 0 to 3, clear code 4, end code 5 and a first free entry of
    // 6, with codes 3 bits wide.
    m_clearCode = 1U << m_minCodeSize;
    m_endCode = m_clearCode + 1;
    for (std::uint32_t code = 0; code < m_clearCode; ++code) {
        m_prefix[code] = 0;
        m_suffix[code] = static_cast<std::uint8_t>(code);
    }
    m_codeSize = m_minCodeSize + 1;
    m_codeLimit = 1U << m_codeSize;
    m_nextFree = m_clearCode + 2;

    std::uint16_t* const prefix = m_prefix.data();
    std::uint8_t* const suffix = m_suffix.data();
    std::uint8_t* const stack = m_stack.data();
    const std::uint32_t stackEnd = kTableSize + 1;

    std::uint32_t bits = 0;
    std::uint32_t bitCount = 0;
    std::int32_t old = -1;
    std::uint8_t first = 0;

    std::uint32_t pass = 0;
    std::uint32_t y = 0;
    std::uint32_t x = 0;
    std::uint8_t* row = pixels;

    for (;;) {
        // Bytes enter above the bits left over, so codes are taken from the low end and may span
        // bytes and sub-blocks. At most 11 bits remain before a byte is added, so 19 is the most
        // held.
        while (bitCount < m_codeSize) {
            if (m_blockPosition == m_blockLength && !NextDataBlock()) {
                return LzwOutcome::DataEnded;
            }
            bits |= std::uint32_t{m_block[m_blockPosition++]} << bitCount;
            bitCount += 8;
        }
        std::uint32_t code = bits & (m_codeLimit - 1);
        bits >>= m_codeSize;
        bitCount -= m_codeSize;

        // The old entries stay in the tables but cannot be reached, as m_nextFree bounds the codes
        // accepted. Setting old to -1 makes the next code start afresh without adding an entry.
        if (code == m_clearCode) {
            m_codeSize = m_minCodeSize + 1;
            m_codeLimit = 1U << m_codeSize;
            m_nextFree = m_clearCode + 2;
            old = -1;
            continue;
        }
        if (code == m_endCode) {
            // The image ends short: kept when its sub-blocks end here too, dropped when they go on.
            if (m_blockPosition < m_blockLength) {
                return LzwOutcome::EarlyEnd;
            }
            std::uint8_t size = 0;
            if (Read(&size, 1) == 1 && size != 0) {
                return LzwOutcome::EarlyEnd;
            }
            return LzwOutcome::DataEnded;
        }
        std::uint32_t top = stackEnd;
        if (old < 0) {
            if (code >= m_clearCode) {
                return LzwOutcome::BadCode;
            }
            first = static_cast<std::uint8_t>(code);
            stack[--top] = first;
            old = static_cast<std::int32_t>(code);
        } else {
            const std::uint32_t in = code;
            // A code equal to m_nextFree names the entry this very step is about to add: the
            // previous string plus its own first byte. With minimum size 2, codes 1 then 6 give 1
            // and then 1, 1, and entry 6 becomes that pair. A code further on names nothing.
            if (code >= m_nextFree) {
                if (code > m_nextFree) {
                    return LzwOutcome::BadCode;
                }
                stack[--top] = first;
                code = static_cast<std::uint32_t>(old);
            }
            // Every table entry's prefix is a smaller code, so the chain ends at a root.
            while (code > m_endCode) {
                stack[--top] = suffix[code];
                code = prefix[code];
            }
            first = suffix[code];
            stack[--top] = first;
            if (m_nextFree < kTableSize) {
                prefix[m_nextFree] = static_cast<std::uint16_t>(old);
                suffix[m_nextFree] = first;
                ++m_nextFree;
                // The width grows once the next entry no longer fits: with 3-bit codes, filling
                // entry 7 makes m_nextFree 8 and codes 4 bits wide. At 12 bits it stays.
                if (m_nextFree == m_codeLimit && m_codeSize < 12) {
                    ++m_codeSize;
                    m_codeLimit <<= 1;
                }
            }
            // The code as read, not the one the chain walk ended on, is the next entry's prefix.
            old = static_cast<std::int32_t>(in);
        }

        // The string to the rows, a row's worth at a time.
        while (top < stackEnd) {
            const std::uint32_t n = std::min(stackEnd - top, width - x);
            std::memcpy(row + x, stack + top, n);
            top += n;
            x += n;
            if (x < width) {
                continue;
            }
            x = 0;
            if (interlaced) {
                y += kGifPassStep[pass];
                // A small image can skip whole passes, hence a loop: a height of 5 is filled in
                // the order 0, 4, 2, 1, 3, and a height of 1 runs through the other passes at
                // once.
                while (y >= height) {
                    if (++pass == 4) {
                        return LzwOutcome::Filled;
                    }
                    y = kGifPassStart[pass];
                }
            } else if (++y == height) {
                return LzwOutcome::Filled;
            }
            row = pixels + std::size_t{y} * width;
        }
    }
}

void GkGifConverter::ConvertImages()
{
    if (m_imageCount <= 1) {
        GkImageConverter::ConvertImages();
        return;
    }
    for (int index = 0; index < m_imageCount; ++index) {
        const GkGifFrameInfo& frame = m_frames[static_cast<std::size_t>(index)];
        // The index and the mode bit are shared by all frames and still hold what the last
        // transparent graphic control left, so the loop sets them or clears the bit before each
        // conversion.
        if (frame.transparentFlag != 0) {
            m_transparentIndex = frame.transparentIndex;
            m_transparencyMode |= kTransparentIndex;
        } else {
            m_transparencyMode &= static_cast<std::uint16_t>(~kTransparentIndex);
        }
        ConvertImage(index);
    }
}
