#pragma once
// The screen of the system: a frame buffer of one 32-bit word (0x00RRGGBB) per pixel in one
// block of two halves, the drawing surface (second half), where every primitive draws, and the
// display copy (first half), into which the outermost end of a drawing pass copies the
// invalid area. It mixes colours that carry a transparency level and draws the rectangle and
// bitmap effects of the UI. The platform adapter's window screen derives from it and shows the
// display copy in a window from its ShowInvalid.
// Thread: UI thread. Owns the frame buffer and its row tables.
#include "gui_kit/screen/GkScreen.h"
#include "platform/DisplayMemory.h"

#include <cstdint>
#include <memory>

class L32Screen : public GkScreen {
public:
    // Effect modes of the pixel effect: grey silhouette, plain copy, grey-scale.
    static constexpr int kEffectNone = 0;
    static constexpr int kEffectSilhouette = 1;
    static constexpr int kEffectCopy = 2;
    static constexpr int kEffectGrey = 3;
    // The grey of the silhouette and of the 0x21 rectangle fill, at transparency 0x7D.
    static constexpr std::uint32_t kEffectGreyColour = 0x7DD9D9D9;

    // The mixing table of 256 x 256 bytes: entry [a * 256 + b] = a * b / 255, rounded down.
    static const std::uint8_t* ProductTable();

    // The width is rounded up to a multiple of 4. The whole screen is shown once, black.
    explicit L32Screen(const GkRectangle& screen);
    // The bytes of display memory that a screen of the rectangle takes for its frame buffer and
    // display copy; 0 for one that has none.
    static std::size_t FrameBufferBytes(const GkRectangle& screen);
    ~L32Screen() override;

    void BeginDraw(const GkThing* thing, GkBitmap* bitmap) override;
    void BeginDraw(const GkThing* thing) override;
    void EndDraw(GkBitmap* bitmap) override;
    void EndDraw() override;
    void SetPointerType(int type) override;
    void SetPointerPos(GkPosition point) override;
    void Capture(GkCapture& capture, const GkRectangle& area) override;
    void SetPalette(int first, int count, const std::uint8_t* rgb) override;
    const std::uint32_t* GetPalette(std::uint32_t& colourCount) override;
    void ResetPalette() override;
    void SetDisplayLevel(std::int32_t value) override;
    // 32-bit bitmaps: 0x00FFFFFE with transparency, else 0.
    GkBitmap* CreateBitmap(std::uint16_t width, std::uint16_t height, bool transparency) override;
    // Flags 0x21 fill with a light grey; 0x11 paints the sides of a one-pixel frame grey.
    void Rectangle(const GkThing* thing, const GkRectangle& rect, const GkDrawColor& colour,
                   std::int16_t width) override;
    void BitmapWithEffect(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, int effect,
                          bool onTop) override;
    // Tiles of a small 8-bit bitmap on the frame buffer are put row by row from colour rows made
    // once per call; anything else goes tile by tile.
    void BitmapFill(const GkThing* thing, const GkRectangle& rect, const GkBitmap* bitmap) override;
    void LineView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const GkRectangle& view,
                  GkDrawColor colour, std::int16_t width) override;
    void BitmapView(GkPosition topLeft, const GkBitmap* bitmap, const GkRectangle& view) override;
    // Rows of the view below the font's height are left alone; text colours are mixed.
    void DrawTextView(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                      std::int16_t count, const GkRectangle& view) override;
    void RectMoveView(const GkThing* thing, const GkRectangle& rect, std::int16_t dx, std::int16_t dy) override;
    // An outermost pass of a screen that keeps its display copy copies each moved row into it while
    // the row is fresh in the cache; the end of the pass leaves those pixels out of its copy.
    void RectMovePass(const GkThing* thing, const GkRectangle& rect, GkPosition target) override;
    void HorizontalLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint32_t colour,
                        std::int16_t rows) override;
    void VerticalLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint32_t colour,
                      std::int16_t columns) override;
    void HorizontalLineXOR(std::int16_t x1, std::int16_t x2, std::int16_t y) override;
    void VerticalLineXOR(std::int16_t y1, std::int16_t y2, std::int16_t x) override;
    std::uint32_t ReadPixel(std::int16_t x, std::int16_t y) override;
    void ErasePointer() override;

    // Sets the invalid area to the whole screen and shows it.
    virtual void ShowAll();
    // Copies the invalid rectangle, cut to the screen, from the drawing surface into the display
    // copy; nothing while the invalid area is empty.
    virtual void ShowInvalid();

    // The display copy: Height() rows of Stride() pixels; null when the frame buffer could not be
    // had (the screen then has no pixels).
    const std::uint32_t* DisplayPixels() const { return m_block.empty() ? nullptr : m_block.data(); }
    // Pixels from one row to the next, the rounded width.
    std::int32_t Stride() const { return Width(); }
    std::int32_t DisplayLevel() const { return m_displayLevel; }

protected:
    // The drawing surface: Height() rows of Stride() pixels; null like the display copy. A window
    // screen that hands its changes to a window keeping its own copy reads them from here.
    const std::uint32_t* SurfacePixels() const { return m_surface; }
    // Makes the frame buffer and the row table for the rectangle and shows the whole screen.
    virtual void InitFrameBuffer(const GkRectangle& screen);
    // Takes the block for the width (rounded up to a multiple of 4) and height; the start of its
    // second half, the drawing surface, or null.
    virtual std::uint32_t* AllocFrameBuffer(std::int16_t width, std::int16_t height);
    // Whether ShowInvalid copies into the display copy; a screen that shows its passes without it
    // says no, and a move pass then leaves the display copy alone as well.
    virtual bool KeepsDisplayCopy() const { return true; }

private:
    // The colour put over the pixel, mixed when its top byte is not 0.
    void Put(int x, int y, std::uint32_t colour);
    // What the pixel effect of the current mode makes of the source colour.
    std::uint32_t Effect(std::uint32_t source) const;
    // The bitmap's pixel for the palette index: the palette table's colour or its effect.
    std::uint32_t Indexed(std::uint8_t index) const;
    void RunLengthView(GkPosition topLeft, const GkBitmap& bitmap, const GkRectangle& view);
    // Moves the rectangle's pixels by (dx, dy) in place, clipped as a bitmap drawn on top of the
    // thing.
    void MovePixels(const GkThing& thing, const GkRectangle& rect, std::int16_t dx, std::int16_t dy);
    void BitmapWithMode(const GkThing* thing, int x, int y, const GkBitmap* bitmap, bool onTop, int mode);

    // Both halves, in display memory (outside the machine's counted heap).
    platform::DisplayPixels m_block;
    std::unique_ptr<std::uint32_t*[]> m_frameRows;
    std::unique_ptr<std::uint32_t*[]> m_bitmapRows;
    std::uint32_t* m_surface = nullptr;
    std::uint32_t m_palette[256] = {};
    std::int32_t m_displayLevel = 100;
    int m_effect = kEffectNone;
    // The pixels a view move takes up and puts back, kept from move to move: a scrolled window
    // moves most of the screen at every step, and a fresh buffer of that size each time would
    // come from the system and be cleared page by page.
    GkCapture m_moveCapture;
    // Inside a move pass: the moved rows go into the display copy as well.
    bool m_showWhileMoving = false;
    // The part of the invalid area that a move pass has put into the display copy already.
    GkRectangle m_shownAhead{0, 0, -1, -1};
};
