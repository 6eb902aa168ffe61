#pragma once
// Decodes a Windows BMP file (file header and 40-byte information header, uncompressed rows) into
// one image. Rows of 16 bits (5-5-5) and 32 bits (blue, green, red, unused) are decoded to three
// bytes red, green, blue per pixel, as 24-bit rows are.
// Thread: the caller's. Owned by the caller; see GkImageConverter for the images.
#include "gui_kit/image/GkImageConverter.h"

#include <cstdint>

class GkBmpConverter : public GkImageConverter {
public:
    static constexpr std::uint32_t kMaxSide = 10000;

    explicit GkBmpConverter(std::uint16_t id);
    ~GkBmpConverter() override;

    int DecodeImages(int maximum) override;

private:
    // Reads `count` bytes, counting them; false on a short read.
    bool ReadBytes(void* into, std::uint32_t count);
    bool ReadWord(std::uint16_t& value);
    bool ReadLong(std::uint32_t& value);
    // Moves forward to the file offset when it lies at most 5,000 bytes ahead.
    void SkipTo(std::uint32_t offset);
    bool ReadHeaders();

    // File header.
    std::uint16_t m_magic = 0;
    std::uint32_t m_fileSize = 0;
    std::uint16_t m_reserved1 = 0;
    std::uint16_t m_reserved2 = 0;
    std::uint32_t m_dataOffset = 0;
    // Information header.
    std::uint32_t m_headerSize = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint16_t m_planes = 0;
    std::uint16_t m_bitsPerPixel = 0;
    std::uint32_t m_compression = 0;
    std::uint32_t m_imageSize = 0;
    std::uint32_t m_xResolution = 0;
    std::uint32_t m_yResolution = 0;
    std::uint32_t m_coloursUsed = 0;
    std::uint32_t m_coloursImportant = 0;

    std::uint32_t m_consumed = 0;
};
