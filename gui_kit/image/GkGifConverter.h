#pragma once
// Decodes GIF87a and GIF89a files: the logical screen, the colour tables, the graphic control
// extensions into frame records and each image's LZW data into rows of 8-bit palette indexes.
// Failures are reported with an error text (kFailed).
// Thread: the caller's. Owned by the caller; see GkImageConverter for the images.
#include "gui_kit/image/GkGifFrameInfo.h"
#include "gui_kit/image/GkGifScreenInfo.h"
#include "gui_kit/image/GkImageConverter.h"

#include <cstdint>
#include <vector>

class GkGifConverter : public GkImageConverter {
public:
    // Images of this width or height or more are not decoded.
    static constexpr std::uint32_t kMaxSide = 32768;

    explicit GkGifConverter(std::uint16_t id);
    ~GkGifConverter() override;

    int DecodeImages(int maximum) override;
    // With more than one image each is converted with the transparency of its frame record.
    void ConvertImages() override;

    const GkGifScreenInfo& ScreenInfo() const { return m_screen; }
    // One record per image, in image order (a graphic control extension after the last image may
    // leave one more).
    const GkGifFrameInfo* FrameInfo() const { return m_frames.data(); }

private:
    static constexpr std::uint32_t kTableSize = 4096;
    static constexpr std::uint32_t kBlockSize = 280;

    enum class ImageOutcome { Kept, Dropped, Failed };
    enum class LzwOutcome { Filled, DataEnded, BadCode, EarlyEnd };

    GkGifFrameInfo& FrameRecord(std::uint32_t index);
    bool ReadColourTable(std::uint32_t entries);
    // False when the data end inside the blocks.
    bool SkipSubBlocks();
    bool ReadGraphicControl();
    ImageOutcome ReadImage();
    LzwOutcome DecodeLzw(std::uint8_t* pixels, std::uint32_t width, std::uint32_t height, bool interlaced);
    // The next data sub-block into the block buffer; false at the terminator or when the data end
    // (with a report).
    bool NextDataBlock();

    GkGifScreenInfo m_screen;
    // The LZW decoder.
    std::uint32_t m_minCodeSize = 0;
    std::uint32_t m_codeSize = 0;
    std::uint32_t m_clearCode = 0;
    std::uint32_t m_endCode = 0;
    std::uint32_t m_nextFree = 0;
    std::uint32_t m_codeLimit = 0;
    std::vector<std::uint16_t> m_prefix;
    std::vector<std::uint8_t> m_suffix;
    std::vector<std::uint8_t> m_stack;

    std::int16_t m_lastFrameInfo = -1;
    std::vector<std::uint8_t> m_block;
    std::uint32_t m_blockLength = 0;
    std::uint32_t m_blockPosition = 0;
    std::vector<GkGifFrameInfo> m_frames;
};
