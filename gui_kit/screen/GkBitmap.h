#pragma once
// The kit's bitmap record and the capture that keeps a copy of a screen area in one.
// Thread: UI thread. A bitmap made by the screen belongs to the caller until
// GkScreen::DestroyBitmap; a capture owns its pixel data and releases it when destroyed.
#include "gui_kit/core/GkPosition.h"
#include "gui_kit/core/GkRectangle.h"

#include <cstdint>

// Pixel data is taken with ::operator new(bytes, std::nothrow) and released with ::operator
// delete (unless kForeignPixels), so that the screen and the image converters can release each
// other's bitmaps. Rows run from the top, width pixels each, with no gap between rows.
struct GkBitmap {
    // The 8-bit pixel data is run-length coded.
    static constexpr std::uint8_t kRunLength = 0x01;
    // Made or captured by the screen itself.
    static constexpr std::uint8_t kScreenMade = 0x02;
    // Pixels equal to the transparent value are not drawn.
    static constexpr std::uint8_t kTransparent = 0x10;
    // The pixel data is not owned by the record.
    static constexpr std::uint8_t kForeignPixels = 0x20;
    // The top byte of each 32-bit pixel is its opacity.
    static constexpr std::uint8_t kAlpha = 0x40;
    // The 8-bit pixels index the record's own palette.
    static constexpr std::uint8_t kOwnPalette = 0x80;

    // The transparent value of the bitmaps that the screen makes.
    static constexpr std::uint32_t kScreenTransparent = 0x00FFFFFE;

    std::uint8_t flags = 0;
    // 8, 16 (5-6-5, little-endian) or 32 (0xAARRGGBB).
    std::uint8_t bitsPerPixel = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t transparent = 0;
    void* data = nullptr;
    // With kOwnPalette: 256 colours 0x00RRGGBB.
    const std::uint32_t* palette = nullptr;
};

class GkCapture {
public:
    GkCapture() = default;
    ~GkCapture();

    GkCapture(const GkCapture&) = delete;
    GkCapture& operator=(const GkCapture&) = delete;

    GkBitmap* GetBitmap() { return &m_bitmap; }
    const GkBitmap* GetBitmap() const { return &m_bitmap; }
    const GkRectangle& Area() const { return m_area; }
    // The top-left corner of the area.
    GkPosition Point() const { return {m_area.left, m_area.top}; }
    // Takes the area; the bitmap's width and height follow it.
    void SetPos(const GkRectangle& area);
    // Makes room for at least `bytes` bytes of pixel data: a larger request replaces the buffer
    // with one of exactly that size, a smaller one keeps it. False when the buffer could not be
    // had (the capture then holds none).
    bool Realloc(std::uint32_t bytes);
    void SetValid(bool valid) { m_valid = valid; }
    bool IsValid() const { return m_valid; }
    void Shift(std::int16_t dx, std::int16_t dy) { m_area.Shift(dx, dy); }
    void MoveTo(GkPosition point) { m_area.MoveTo(point.x, point.y); }

private:
    GkRectangle m_area{0, 0, -1, -1};
    GkBitmap m_bitmap;
    std::uint32_t m_allocated = 0;
    bool m_valid = false;
};
