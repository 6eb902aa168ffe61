#pragma once
// The kit's drawing surface: every thing draws through the one screen, which collects what
// must be redrawn in an invalid area (one bounding box and a count of the rectangles added to
// it), keeps the nesting of drawing passes and clips each primitive to that area and to the
// thing. It breaks shapes into spans and pixels and leaves the pixel work to the driver
// operations of the concrete screen (L32Screen), which here draw nothing.
// Thread: UI thread. Created by the platform adapter and published through GkThing::SetScreen.
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkPosition.h"
#include "gui_kit/core/GkRectangle.h"
#include "gui_kit/screen/GkBitmap.h"

#include <cstdint>

class GkThing;
struct GkFont;

class GkScreen {
public:
    static constexpr int kPointerSlots = 12;
    // Slots 1 to 6 are kept for the kit's own shapes; 7 to 11 are free for AddPointerType.
    static constexpr int kFirstFreePointer = 7;

    explicit GkScreen(const GkRectangle& screen);
    virtual ~GkScreen();

    GkScreen(const GkScreen&) = delete;
    GkScreen& operator=(const GkScreen&) = delete;

    // Redirects all drawing into a 32-bit bitmap until EndDraw(bitmap); clipped to the bitmap
    // only and without the visibility test. The base draws into no bitmap.
    virtual void BeginDraw(const GkThing* thing, GkBitmap* bitmap);
    // Opens a drawing pass for the thing; passes nest.
    virtual void BeginDraw(const GkThing* thing) = 0;
    virtual void EndDraw(GkBitmap* bitmap);
    // Closes a drawing pass; the outermost one shows the invalid area and empties it.
    virtual void EndDraw() = 0;
    virtual void SetPointerType(int type);
    virtual void SetPointerPos(GkPosition point);
    // Copies the area of the drawing surface into the capture.
    virtual void Capture(GkCapture& capture, const GkRectangle& area);
    // `rgb` holds count red-green-blue byte triples for the entries first ... first + count - 1.
    virtual void SetPalette(int first, int count, const std::uint8_t* rgb);
    // Stores the colour count; the palette, or null when the screen has none.
    virtual const std::uint32_t* GetPalette(std::uint32_t& colourCount);
    virtual void ResetPalette();
    // 0 outside the clip area.
    virtual std::uint32_t GetPixel(const GkThing* thing, std::int16_t x, std::int16_t y);
    // Stores the colour unmixed.
    virtual void PutPixel(const GkThing* thing, std::int16_t x, std::int16_t y, std::uint32_t colour);
    virtual void SetDisplayLevel(std::int32_t value);
    // A blank bitmap, null when width or height is 0 or the pixels cannot be had. The base makes
    // 8-bit ones (0xFE with transparency, else 0).
    virtual GkBitmap* CreateBitmap(std::uint16_t width, std::uint16_t height, bool transparency);
    // Releases the record and the pixel data it owns.
    virtual void DestroyBitmap(GkBitmap* bitmap);
    // Width below 1 draws nothing; 2 or more on a straight line grows down or to the right.
    virtual void Line(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      const GkDrawColor& colour, std::int16_t width);
    // Draws a rectangle whose visible part, the view, is known: a frame of width 1 (the sides
    // that lie on the view's edges) and the fill. Width 0 draws only the fill.
    virtual void RectangleInClip(const GkRectangle& rect, GkRectangle view, const GkDrawColor& colour,
                                 std::int16_t width);
    // Width 0 draws no outline.
    virtual void Rectangle(const GkThing* thing, const GkRectangle& rect, const GkDrawColor& colour,
                           std::int16_t width);
    // With onTop the bitmap is clipped to the thing's visible and client areas only and drawn even
    // outside a drawing pass.
    virtual void Bitmap(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, bool onTop);
    // Effect 1 drop shadow, 2 highlight and long shadow, 3 grey-scale; the base draws plainly.
    virtual void BitmapWithEffect(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, int effect,
                                  bool onTop);
    // Tiles the rectangle with the bitmap from its top-left corner.
    virtual void BitmapFill(const GkThing* thing, const GkRectangle& rect, const GkBitmap* bitmap);
    // Draws a valid capture back at its area's corner.
    virtual void Restore(const GkThing* thing, const GkCapture& capture, bool onTop);
    // Moves the contents of the rectangle so that its corner lands on the target.
    virtual void RectMove(const GkThing* thing, const GkRectangle& rect, GkPosition target);
    // RectMove in a drawing pass of its own for the thing: BeginDraw, RectMove and EndDraw in
    // turn. A screen may show the moved pixels as it moves them, as nothing draws in between.
    virtual void RectMovePass(const GkThing* thing, const GkRectangle& rect, GkPosition target);
    virtual void RectMoveByCapture(const GkThing* thing, const GkRectangle& rect, GkPosition target);
    // Draws up to count characters (-1: all) with the text's top-left corner at the point: set
    // glyph bits in the line colour, clear ones in the fill colour when the colour set fills.
    // For a thing, clipped as every primitive; without one, clipped to the surface drawn on.
    virtual void DrawText(const GkThing* thing, GkPosition topLeft, const char* text, const GkDrawColor& colour,
                          const GkFont* font, std::int16_t count);
    // The font's height, whatever the text; 0 without a text or a font.
    virtual std::int16_t TextHeight(const char* text, const GkFont* font);
    // The width in pixels of the characters in the first count bytes of the text (-1: all); a
    // character reference takes its whole length, and one that does not fit is not counted.
    virtual std::int16_t TextWidth(const char* text, const GkFont* font, std::int16_t count);
    virtual void ShowPointer(bool show);
    // A closed polygon: a last point that differs from the first is joined to it.
    virtual void Polygon(const GkThing* thing, const GkPosition* points, std::int16_t count, const GkDrawColor& colour,
                         std::int16_t width);
    virtual void CircleInClip(const GkRectangle& clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                              const GkDrawColor& colour, std::int16_t width);
    virtual void Circle(const GkThing* thing, std::int16_t x, std::int16_t y, std::int16_t radius,
                        const GkDrawColor& colour, std::int16_t width);
    // Drawn even outside a drawing pass, clipped to the thing only.
    virtual void Ellipse(const GkThing* thing, const GkRectangle& bounds, GkDrawColor colour, std::int16_t width);
    // Draws the pattern's set bits from bit 31 down, one per step along the line.
    virtual void PatternLineInClip(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                   const GkRectangle& clip, std::uint32_t colour, std::int16_t width,
                                   std::uint32_t pattern);
    virtual void PatternLine(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                             std::uint32_t colour, std::int16_t width, std::uint32_t pattern);

    // Driver operations: the concrete screen does the pixel work inside the view it is given.
    virtual void LineView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const GkRectangle& view,
                          GkDrawColor colour, std::int16_t width);
    virtual void BitmapView(GkPosition topLeft, const GkBitmap* bitmap, const GkRectangle& view);
    // Draws up to count characters (-1: all; a character reference counts one) of the text that
    // starts at the point, inside the view.
    virtual void DrawTextView(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                              std::int16_t count, const GkRectangle& view);
    virtual void RectMoveView(const GkThing* thing, const GkRectangle& rect, std::int16_t dx, std::int16_t dy);
    // Fills rows y ... y + rows - 1 from x1 to x2.
    virtual void HorizontalLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint32_t colour,
                                std::int16_t rows);
    // Fills columns x ... x + columns - 1 from y1 to y2.
    virtual void VerticalLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint32_t colour,
                              std::int16_t columns);
    // Inverts every second pixel from the first.
    virtual void HorizontalLineXOR(std::int16_t x1, std::int16_t x2, std::int16_t y);
    virtual void VerticalLineXOR(std::int16_t y1, std::int16_t y2, std::int16_t x);
    virtual std::uint32_t ReadPixel(std::int16_t x, std::int16_t y);
    virtual void ErasePointer();

    // Shape steps; each clipped variant draws only inside its clip rectangle.
    virtual void PolygonFill(const GkThing* thing, const GkRectangle& box, const GkPosition* points, std::int16_t count,
                             std::uint32_t colour);
    virtual void CircleUnclipped(std::int16_t x, std::int16_t y, std::int16_t radius, const GkDrawColor& colour,
                                 std::int16_t width);
    virtual void FilledCircleInClip(const GkRectangle& clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                                    std::uint32_t colour);
    virtual void FilledCircleUnclipped(std::int16_t x, std::int16_t y, std::int16_t radius, std::uint32_t colour);
    virtual void CircleOutlineInClip(const GkRectangle& clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                                     std::uint32_t colour, std::int16_t width);
    virtual void CircleOutlineUnclipped(std::int16_t x, std::int16_t y, std::int16_t radius, std::uint32_t colour,
                                        std::int16_t width);
    virtual void PolygonFillView(const GkRectangle& view, const GkPosition* points, std::int16_t count,
                                 std::uint32_t colour);
    virtual void EllipseInClip(const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width,
                               GkRectangle clip);
    virtual void EllipseUnclipped(const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width);
    // A horizontal or vertical line of a width as a filled rectangle; false for any other line.
    virtual bool StraightThickLine(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                   std::int16_t y2, const GkDrawColor& colour, std::int16_t width);

    // Adds the rectangle to the invalid area; an empty rectangle is ignored.
    void Invalidate(const GkRectangle& rect);
    // The rectangle meets the invalid area (never while the area is empty).
    bool InvalidOverlap(const GkRectangle& rect) const;
    // Shrink the rectangle to what may be drawn and tell whether anything is left: ClipToInvalid
    // to the invalid area inside an open pass, both to the thing's clip rectangle (thingClip);
    // while drawing into a bitmap both clip to the bitmap only.
    bool ClipToInvalid(GkRectangle& rect, const GkRectangle& thingClip) const;
    bool ClipToThing(GkRectangle& rect, const GkRectangle& thingClip) const;
    // Stores the shape in the first free slot of 7 to 11 and returns it; 0 when all are taken.
    int AddPointerType(const GkBitmap* bitmap, std::int16_t hotX, std::int16_t hotY);
    // The slot of the current pointer shape; 0 when none matches.
    int GetPointerType() const;
    // Null for an empty or unknown slot.
    const GkBitmap* PointerShape(int slot) const;

    std::int16_t Width() const { return m_width; }
    std::int16_t Height() const { return m_height; }
    // The frame buffer's drawing rows, Height() pointers to the first pixel of each row (also
    // while drawing into a bitmap); null when the screen has no pixels.
    std::uint32_t* const* DrawingRows() const { return m_intoBitmap ? m_savedRows : m_rows; }
    const GkRectangle& InvalidRect() const { return m_invalid; }
    std::int16_t InvalidCount() const { return m_invalidCount; }
    std::uint16_t DrawNesting() const { return m_nesting; }
    bool DrawingIntoBitmap() const { return m_intoBitmap; }
    bool PointerShown() const { return m_pointerShown; }

protected:
    // The outermost end of a drawing pass empties the invalid area once it is shown.
    void ClearInvalid() { m_invalidCount = 0; }
    void SetInvalid(const GkRectangle& rect, std::int16_t count)
    {
        m_invalid = rect;
        m_invalidCount = count;
    }
    void SetSize(std::int16_t width, std::int16_t height)
    {
        m_width = width;
        m_height = height;
    }
    // The area the row table covers: the bitmap drawn into, else the whole screen.
    GkRectangle SurfaceArea() const;
    // Stores the colour unmixed when the pixel lies on the surface.
    void Plot(int x, int y, std::uint32_t colour);
    // The visibility test of every operation for a thing (none while drawing into a bitmap).
    bool MayDraw(const GkThing* thing) const;

    std::uint16_t m_nesting = 0;
    bool m_intoBitmap = false;
    GkRectangle m_bitmapArea{0, 0, -1, -1};
    std::uint32_t m_colourCount = 0;
    // One pointer per row of the surface drawn on; all pixel access goes through it. Owned by
    // the concrete screen.
    std::uint32_t** m_rows = nullptr;
    // The frame buffer's row table while drawing into a bitmap.
    std::uint32_t** m_savedRows = nullptr;
    GkPosition m_pointerPos;
    GkCapture m_capture;

private:
    struct PointerSlot {
        const GkBitmap* bitmap = nullptr;
        std::int16_t hotX = 0;
        std::int16_t hotY = 0;
    };

    void DrawBitmapClipped(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, bool onTop,
                           const GkRectangle& thingClip);
    void CircleShape(const GkRectangle* clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                     const GkDrawColor& colour, std::int16_t width);
    void Disc(const GkRectangle* clip, int x, int y, int radius, std::uint32_t colour);
    void Ring(const GkRectangle* clip, int x, int y, int radius, std::uint32_t colour, int width);
    void EllipseShape(const GkRectangle* clip, const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width,
                      std::int16_t* keptSpans);

    std::int16_t m_width;
    std::int16_t m_height;
    GkRectangle m_invalid{0, 0, -1, -1};
    std::int16_t m_invalidCount = 0;
    bool m_pointerShown = false;
    PointerSlot m_pointers[kPointerSlots];
    const GkBitmap* m_currentPointer = nullptr;
    // Span lists of filled ellipses of up to 100 rows, one for each variant (see NOTE 1 of the
    // source); a (left, right) pair per row.
    std::int16_t m_spansClipped[200] = {};
    std::int16_t m_spansUnclipped[200] = {};
};

// Changes the lightness of the colour by delta steps of a 0-252 scale; the result is 0x00RRGGBB.
std::uint32_t GkAdjustLightness(std::uint32_t colour, int delta);
