#include "ui/UICUtil/fonts/UICUtilFontFile.h"

#include "gui_kit/screen/GkFont.h"
#include "messaging/TCSI/TraceLevels.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "ui/UICUtil/UICUtilTrace.h"

#include <memory>

namespace UICUtil {

namespace {

constexpr std::uint8_t kFontMagicLow = 0x34;
constexpr std::uint8_t kFontMagicHigh = 0x12;
// The header bytes after the magic, which the loader skips unread.
constexpr int kFontHeaderRest = 144;
constexpr std::uint32_t kFontBlockHeaderSize = 26;

std::uint16_t fontWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The reads of one file, counting down the bytes the file still holds.
class FontFileInput {
public:
    explicit FontFileInput(FSAI::IReader& reader) : m_reader(reader)
    {
        m_reader.seek(0, 2);
        m_remaining = m_reader.tell();
        m_reader.seek(0, 0);
    }
    std::uint32_t read(void* buffer, std::uint32_t count)
    {
        const std::uint32_t got = count == 0 ? 0 : m_reader.read(buffer, count);
        m_remaining -= static_cast<std::int64_t>(got);
        return got;
    }
    bool more() const { return m_remaining > 0 && m_reader.isOk(); }
    std::int64_t remaining() const { return m_remaining; }

private:
    FSAI::IReader& m_reader;
    std::int64_t m_remaining = 0;
};

struct FontPageParts {
    std::unique_ptr<GkFont> record = std::make_unique<GkFont>();
    std::unique_ptr<std::uint16_t[]> offsets;
    std::unique_ptr<std::uint8_t[]> data;
};

void fontRefused(const std::string& name, const GkFont& record, const std::string& why)
{
    g_trace.line(TCSI::kTraceError, "Fontfile " + name + ": block of codes " + std::to_string(record.first) + " to " +
                                        std::to_string(record.last) + " dropped: " + why);
}

enum class FontBlockResult { appended, end, refused };

// Reads the next block into `page`. A block whose data size is 0 ends the file silently; one
// that is cut short, too large, or whose offsets or data do not fit its own header is refused
// (see NOTE 1).
FontBlockResult readFontBlock(FontFileInput& input, const std::string& name, FontPageParts& page)
{
    std::uint8_t header[kFontBlockHeaderSize];
    GkFont& record = *page.record;
    if (input.read(header, kFontBlockHeaderSize) < kFontBlockHeaderSize) {
        g_trace.line(TCSI::kTraceError, "Fontfile " + name + ": a block header is cut short by the end of the file");
        return FontBlockResult::refused;
    }
    record.type = header[0];
    record.ascent = header[1];
    record.descent = header[2];
    record.height = header[3];
    record.bytesPerRow = fontWord(header + 4);
    record.first = fontWord(header + 6);
    record.last = fontWord(header + 8);
    const std::uint16_t count = fontWord(header + 24);
    page.offsets = std::make_unique<std::uint16_t[]>(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint8_t word[2] = {0, 0};
        if (input.read(word, 2) < 2) {
            fontRefused(name, record, "its offsets are cut short by the end of the file");
            return FontBlockResult::refused;
        }
        page.offsets[i] = fontWord(word);
    }
    std::uint8_t sizeBytes[4] = {0, 0, 0, 0};
    if (input.read(sizeBytes, 4) < 4) {
        fontRefused(name, record, "its data size is cut short by the end of the file");
        return FontBlockResult::refused;
    }
    const std::uint32_t size =
        static_cast<std::uint32_t>(sizeBytes[0]) | (static_cast<std::uint32_t>(sizeBytes[1]) << 8) |
        (static_cast<std::uint32_t>(sizeBytes[2]) << 16) | (static_cast<std::uint32_t>(sizeBytes[3]) << 24);
    if (size == 0) {
        return FontBlockResult::end;
    }
    if (size > kFontBlockDataLimit) {
        fontRefused(name, record,
                    "data size " + std::to_string(size) + " is over " + std::to_string(kFontBlockDataLimit));
        return FontBlockResult::refused;
    }
    const int expectedCount = static_cast<int>(record.last) - static_cast<int>(record.first) + 2;
    if (count != expectedCount || count == 0) {
        fontRefused(name, record,
                    std::to_string(count) + " offsets where its codes need " + std::to_string(expectedCount));
        return FontBlockResult::refused;
    }
    const std::uint32_t rowBits = 8u * record.bytesPerRow;
    if (page.offsets[count - 1] > rowBits) {
        fontRefused(name, record,
                    "last offset " + std::to_string(page.offsets[count - 1]) + " passes its " +
                        std::to_string(rowBits) + " bits a row");
        return FontBlockResult::refused;
    }
    const std::uint32_t expectedSize = static_cast<std::uint32_t>(record.bytesPerRow) * record.height;
    if (size != expectedSize) {
        fontRefused(name, record,
                    "data size " + std::to_string(size) + " where " + std::to_string(record.height) + " rows of " +
                        std::to_string(record.bytesPerRow) + " bytes take " + std::to_string(expectedSize));
        return FontBlockResult::refused;
    }
    page.data = std::make_unique<std::uint8_t[]>(size);
    if (input.read(page.data.get(), size) < size) {
        fontRefused(name, record, "its data is cut short by the end of the file");
        return FontBlockResult::refused;
    }
    return FontBlockResult::appended;
}

} // namespace

GkFont* loadFontFile(const std::string& name)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return nullptr;
    }
    GkFont* head = nullptr;
    GkFont* tail = nullptr;
    std::unique_ptr<FSAI::IReader> reader = files->createReader(0, name);
    if (reader != nullptr && reader->isOk()) {
        FontFileInput input(*reader);
        std::uint8_t magic[2] = {0, 0};
        input.read(&magic[0], 1);
        input.read(&magic[1], 1);
        if (magic[0] != kFontMagicLow || magic[1] != kFontMagicHigh) {
            g_trace.line(TCSI::kTraceError, "Fontfile does not contain valid magic number");
        } else {
            for (int i = 0; i < kFontHeaderRest && input.remaining() > 0; ++i) {
                std::uint8_t skipped = 0;
                input.read(&skipped, 1);
            }
            while (input.more()) {
                FontPageParts page;
                if (readFontBlock(input, name, page) != FontBlockResult::appended) {
                    break;
                }
                GkFont* record = page.record.release();
                record->offsets = page.offsets.release();
                record->data = page.data.release();
                if (tail == nullptr) {
                    head = record;
                } else {
                    tail->next = record;
                }
                tail = record;
            }
        }
    }
    if (head == nullptr) {
        g_trace.line(TCSI::kTraceError, "Failed to load fontfile: " + name);
    }
    return head;
}

void deleteFontChain(const GkFont* head)
{
    while (head != nullptr) {
        const GkFont* next = head->next;
        delete[] head->offsets;
        delete[] head->data;
        delete head;
        head = next;
    }
}

} // namespace UICUtil

// NOTE 1: a font file lies under the machine root and is outside input. The GUI kit reads a
// page's offsets for every code of its range and a closing one, and the bits of a glyph inside
// rows of bytes-per-row bytes, height rows high; a block whose offsets count, last offset or data
// size does not fit those, or that the end of the file cuts short, would have it read past what
// was allocated or show half glyphs. Such a block is refused with an Error that names the file,
// and the reading ends there, since what follows it cannot be trusted; the blocks read before it
// stay. A data size above kFontBlockDataLimit is refused before anything is allocated for it.
