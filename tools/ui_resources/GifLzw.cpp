#include "tools/ui_resources/GifLzw.h"

#include <algorithm>

namespace uires {

namespace {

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

} // namespace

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

} // namespace uires
