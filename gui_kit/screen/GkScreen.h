#pragma once
// The kit's drawing surface: every thing draws through the one screen, which collects what
// must be redrawn in an invalid area (one bounding box and a count of the rectangles added to
// it) and clips each primitive to that area and to the thing. The invalid-area bookkeeping lives
// here; the drawing operations are supplied by the concrete screen.
// Thread: UI thread. Created by the platform adapter and published through GkThing::SetScreen.
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkPosition.h"
#include "gui_kit/core/GkRectangle.h"

#include <cstdint>

class GkThing;
struct GkBitmap;
struct GkFont;

class GkScreen {
public:
    explicit GkScreen(const GkRectangle& screen);
    virtual ~GkScreen() = default;

    GkScreen(const GkScreen&) = delete;
    GkScreen& operator=(const GkScreen&) = delete;

    // Opens a drawing pass for the thing; passes nest.
    virtual void BeginDraw(const GkThing* thing) = 0;
    // Closes a drawing pass; the outermost one shows the invalid area and empties it.
    virtual void EndDraw() = 0;
    virtual void Line(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      const GkDrawColor& colour, std::int16_t width) = 0;
    // Width 0 draws no outline.
    virtual void Rectangle(const GkThing* thing, const GkRectangle& rect, const GkDrawColor& colour,
                           std::int16_t width) = 0;
    // With onTop the bitmap is clipped to the thing's visible and client areas only and drawn even
    // outside a drawing pass.
    virtual void Bitmap(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, bool onTop) = 0;
    virtual void Ellipse(const GkThing* thing, const GkRectangle& bounds, GkDrawColor colour, std::int16_t width) = 0;
    // count -1: the whole text. The thing may be absent.
    virtual void DrawText(const GkThing* thing, GkPosition topLeft, const char* text, const GkDrawColor& colour,
                          const GkFont* font, std::int16_t count) = 0;
    virtual std::int16_t TextHeight(const char* text, const GkFont* font) = 0;
    // count -1: the whole text.
    virtual std::int16_t TextWidth(const char* text, const GkFont* font, std::int16_t count) = 0;
    // Selects pointer shape 0 (normal) to 4 (the window border shapes).
    virtual void SetPointerType(std::uint8_t type) = 0;
    virtual void SetPointerPos(GkPosition point) = 0;
    // Moves the contents of the rectangle, clipped to the thing and the invalid area, so that its
    // top-left corner lands on the target point.
    virtual void RectMove(const GkThing* thing, const GkRectangle& rect, GkPosition target) = 0;
    // Invert every second pixel (XOR 0x00FFFFFF) from the first coordinate on; not clipped.
    virtual void HorizontalLineXOR(std::int16_t x1, std::int16_t x2, std::int16_t y) = 0;
    virtual void VerticalLineXOR(std::int16_t y1, std::int16_t y2, std::int16_t x) = 0;

    // Adds the rectangle to the invalid area; an empty rectangle is ignored.
    void Invalidate(const GkRectangle& rect);
    // The rectangle meets the invalid area (never while the area is empty).
    bool InvalidOverlap(const GkRectangle& rect) const;

    std::int16_t Width() const { return m_width; }
    std::int16_t Height() const { return m_height; }
    const GkRectangle& InvalidRect() const { return m_invalid; }
    std::int16_t InvalidCount() const { return m_invalidCount; }

protected:
    // The outermost end of a drawing pass empties the invalid area once it is shown.
    void ClearInvalid() { m_invalidCount = 0; }

private:
    std::int16_t m_width;
    std::int16_t m_height;
    GkRectangle m_invalid{0, 0, -1, -1};
    std::int16_t m_invalidCount = 0;
};
