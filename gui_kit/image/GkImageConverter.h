#pragma once
// The common base of the picture converters: pulls a file's bytes through a small ring buffer that
// the caller's data callback fills on demand, keeps the file's colour table and the decoded images,
// and converts the decoded rows to the output depth.
// Thread: the caller's (the UI thread); no locks. The images handed out by GetImage belong to the
// caller, record and pixel buffer, who releases each with GkScreen::DestroyBitmap; the images the
// caller never took are released with the converter.
//
// Output depths: 32 bits (colour code 1600) gives 0x00RRGGBB pixels, or 0xAARRGGBB with the alpha
// flag, which is what the screen draws. The other depths give plain packed rows without matching
// to a target palette or a colour cube: 16 bits 5-6-5 (little-endian), 8 bits 3-3-2 (red in the
// top bits, as the screen's palette table), 4, 2 and 1 bits the grey level of the colour packed
// most significant bits first; with a transparent index in force those keep one byte per pixel.
#include "gui_kit/screen/GkBitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class GkImageConverter {
public:
    // Called as callback(id, state, converter). With kMoreData in the state it asks for bytes:
    // the callback hands them over with PutData and answers non-zero, or answers 0 when it has
    // none left. Every other call reports progress or a failure; its answer is not looked at.
    using DataCallback = int (*)(std::uint16_t id, std::uint16_t state, GkImageConverter* converter);

    // State bits; each stays set once set, except kMoreData.
    static constexpr std::uint16_t kMoreData = 0x0001;
    static constexpr std::uint16_t kFailed = 0x0002;
    static constexpr std::uint16_t kHeaderRead = 0x0004;
    static constexpr std::uint16_t kColourTableRead = 0x0008;
    static constexpr std::uint16_t kImageComplete = 0x0010;
    static constexpr std::uint16_t kFinished = 0x0020;

    // The transparency-mode bit that puts the transparent index in force.
    static constexpr std::uint16_t kTransparentIndex = 0x0020;

    static constexpr std::uint16_t kColourCode32 = 1600;
    static constexpr std::uint16_t kColourCode16 = 650;

    static constexpr std::size_t kRingSize = 560;
    static constexpr std::size_t kErrorTextSize = 82;
    // The most bytes the images of one converter may take together, each counted at the larger of
    // its decoded and its 32-bit size: a picture or an animation passing it does not fit the
    // machine's heap next to the rest of the UI.
    static constexpr std::uint32_t kMaxImageBytes = 16U * 1024U * 1024U;
    // Row byte counts are 16-bit numbers.
    static constexpr std::uint32_t kMaxRowBytes = 65535;

    explicit GkImageConverter(std::uint16_t id);
    virtual ~GkImageConverter();

    GkImageConverter(const GkImageConverter&) = delete;
    GkImageConverter& operator=(const GkImageConverter&) = delete;

    // `targetPalette` (borrowed, red-green-blue triples) is kept for outputs of 8 bits or fewer;
    // the colour code selects the output depth: 2 -> 1, 4 -> 2, 16 -> 4, 650 -> 16, 1600 -> 32,
    // any other -> 8 bits per pixel.
    void SetOutputFormat(const std::uint8_t* targetPalette, std::uint16_t colourCode, bool colourCube);
    void SetDataCallback(DataCallback callback) { m_callback = callback; }
    // Copies as many of the count bytes as the ring buffer has room for (it holds at most
    // kRingSize - 1) and answers how many it took.
    std::uint16_t PutData(const void* bytes, std::size_t count);

    // Reads the file from the data feed and decodes at most `maximum` images (GIF; BMP and PNG
    // read one). 1 on success, 0 on failure; without a data callback 0.
    virtual int DecodeImages(int maximum) = 0;
    // Converts every decoded image to the output depth.
    virtual void ConvertImages();

    // Null when the index is not below ImageCount. The image then belongs to the caller.
    GkBitmap* GetImage(int index);
    std::uint16_t ImageCount() const { return m_imageCount; }
    // 256 red-green-blue triples.
    const std::uint8_t* Palette() const { return m_palette.data(); }
    const char* ErrorText() const { return m_errorText; }

protected:
    struct Rgb {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
    };

    // The colour of pixel `index` of a decoded row at the input depth: through the palette for
    // 1, 2, 4 and 8 bits, from three bytes for 24 bits.
    virtual Rgb PixelColour(const std::uint8_t* row, std::uint32_t index) const;
    // One decoded row to one row at the output depth; the destination row starts zeroed.
    virtual void ConvertRow(const std::uint8_t* source, std::uint8_t* destination, std::uint32_t width);

    // Copies up to `count` bytes from the feed, asking the data callback whenever the ring buffer
    // is empty; fewer only when the data have ended.
    std::uint32_t Read(void* into, std::uint32_t count);
    // ORs the bits into the state and tells the data callback.
    void NotifyState(std::uint16_t bits);
    void ReportError(const char* text);
    // Traces the refusal of a picture by a bound of this kit (not by the format itself).
    void TraceRefusal(const char* format, const char* what, std::uint64_t value) const;
    // False, with an Error trace, when the decode has no one to ask for data.
    bool HasDataCallback(const char* format) const;

    // Bytes of one decoded row at `depth` bits per pixel.
    static std::uint32_t RowBytes(std::uint32_t width, std::uint32_t depth) { return (width * depth + 7) / 8; }
    // Whether an image of that size, `bytes` of decoded buffers, stays within the kit's bound
    // together with the images added before it (traced when not).
    bool ImageFits(const char* format, std::uint32_t width, std::uint32_t height, std::uint64_t bytes) const;
    // A new image of `bytes` bytes of decoded pixels, zeroed unless the caller writes every byte
    // itself, appended to the image table but not yet counted; null when it cannot be had.
    GkBitmap* AddImage(std::uint16_t width, std::uint16_t height, std::uint32_t bytes, std::uint8_t flags,
                       bool zeroed = true);
    // Releases the last image of the table (one that was added but not counted).
    void DropLastImage();
    // The pixel-buffer size of image `index`.
    std::uint32_t ImageBytes(int index) const { return m_images[static_cast<std::size_t>(index)].bytes; }
    // Converts one image; the transparency in force applies.
    void ConvertImage(int index);
    // 24-bit rows, with their alpha plane when there is one, to 32-bit pixels in the same buffer,
    // which holds the pixels' bytes.
    static void ConvertInPlace(GkBitmap& bitmap, bool alphaPlane);
    // Bits per pixel and transparency of a converted image.
    void FinishImage(GkBitmap& bitmap) const;

    std::uint8_t* PaletteEntries() { return m_palette.data(); }

    const std::uint8_t* m_targetPalette = nullptr;
    std::uint8_t m_outputDepth = 8;
    std::uint8_t m_inputDepth = 8;
    std::uint16_t m_colourCode = 256;
    std::uint16_t m_paletteEntries = 0;
    std::uint16_t m_imageCount = 0;
    std::uint16_t m_state = 0;
    std::uint16_t m_transparencyMode = 0;
    std::uint16_t m_id = 0;
    char m_errorText[kErrorTextSize] = {};
    std::uint32_t m_transparentIndex = 0;
    bool m_colourCube = false;

private:
    struct ImageEntry {
        GkBitmap* bitmap;
        std::uint32_t bytes;
        bool handedOut;
        bool converted;
        // What the image counts against the bound.
        std::uint32_t charge;
    };

    static std::uint64_t Charge(std::uint32_t width, std::uint32_t height, std::uint64_t bytes)
    {
        return std::max<std::uint64_t>(bytes, std::uint64_t{width} * height * 4);
    }

    bool TransparentInForce() const { return (m_transparencyMode & kTransparentIndex) != 0; }
    // The palette index of pixel `index` of a row at an input depth of 8 bits or fewer.
    std::uint32_t SampleIndex(const std::uint8_t* row, std::uint32_t index) const;

    std::vector<std::uint8_t> m_palette;
    std::vector<ImageEntry> m_images;
    std::uint64_t m_charged = 0;
    DataCallback m_callback = nullptr;
    // The palette as 32-bit pixels, made for each image converted from palette rows.
    std::uint32_t m_lookup[256] = {};
    std::vector<std::uint8_t> m_ring;
    std::size_t m_write = 0;
    std::size_t m_read = 0;
};
