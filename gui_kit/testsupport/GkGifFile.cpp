#include "gui_kit/testsupport/GkGifFile.h"

#include <algorithm>
#include <unordered_map>

namespace gktest {

namespace {

// Codes into bytes, least significant bit first.
class GifCodePacker {
public:
    void Put(std::uint32_t code, int size)
    {
        m_bits |= code << m_count;
        m_count += size;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    std::vector<std::uint8_t> Finish()
    {
        if (m_count > 0) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_bits));
        }
        return m_bytes;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

void gifPutWord(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The size bits of a colour table's packed byte: entries = 2 << bits.
std::uint8_t gifTableBits(std::size_t entries)
{
    std::uint8_t bits = 0;
    while ((2U << bits) < entries) {
        ++bits;
    }
    return bits;
}

} // namespace

std::vector<std::uint8_t> lzwEncode(const std::vector<std::uint8_t>& indexes, int minCodeSize)
{
    const std::uint32_t clear = 1U << minCodeSize;
    const std::uint32_t end = clear + 1;
    GifCodePacker packer;
    std::unordered_map<std::uint32_t, std::uint32_t> table;
    int size = minCodeSize + 1;
    std::uint32_t next = clear + 2;
    // The decoder adds its entry one code later than the encoder and widens its codes when its
    // next free code reaches 1 << size: the sizes follow the decoder's count.
    std::uint32_t decoderNext = clear + 2;
    bool firstAfterClear = true;
    auto emit = [&](std::uint32_t code) {
        packer.Put(code, size);
        if (!firstAfterClear && decoderNext < 4096) {
            ++decoderNext;
            if (decoderNext == (1U << size) && size < 12) {
                ++size;
            }
        }
        firstAfterClear = false;
    };
    auto restart = [&]() {
        packer.Put(clear, size);
        table.clear();
        size = minCodeSize + 1;
        next = clear + 2;
        decoderNext = clear + 2;
        firstAfterClear = true;
    };
    restart();
    if (!indexes.empty()) {
        std::uint32_t prefix = indexes[0];
        for (std::size_t i = 1; i < indexes.size(); ++i) {
            const std::uint32_t key = prefix << 8 | indexes[i];
            const auto found = table.find(key);
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            emit(prefix);
            table.emplace(key, next++);
            prefix = indexes[i];
            if (next == 4096) {
                restart();
            }
        }
        emit(prefix);
    }
    packer.Put(end, size);
    return packer.Finish();
}

std::vector<std::uint8_t> subBlocks(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at < bytes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, bytes.size() - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
    return out;
}

std::vector<std::uint8_t> interlaceRows(const std::vector<std::uint8_t>& indexes, int width, int height)
{
    static const int start[4] = {0, 4, 2, 1};
    static const int step[4] = {8, 8, 4, 2};
    std::vector<std::uint8_t> out;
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
    out.push_back(globalEntries > 0 ? static_cast<std::uint8_t>(0x80 | gifTableBits(globalEntries)) : 0);
    out.push_back(file.background);
    out.push_back(0);
    out.insert(out.end(), file.globalPalette.begin(), file.globalPalette.end());
    for (const GifFrame& frame : file.frames) {
        if (frame.control) {
            out.insert(out.end(), {0x21, 0xF9, 4});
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
            minCodeSize = std::max(2, gifTableBits(entries) + 1);
        }
        out.push_back(static_cast<std::uint8_t>(minCodeSize));
        const std::vector<std::uint8_t> codes = lzwEncode(
            frame.interlaced ? interlaceRows(frame.indexes, frame.width, frame.height) : frame.indexes, minCodeSize);
        const std::vector<std::uint8_t> blocks = subBlocks(codes);
        out.insert(out.end(), blocks.begin(), blocks.end());
    }
    if (file.trailer) {
        out.push_back(0x3B);
    }
    return out;
}

} // namespace gktest
