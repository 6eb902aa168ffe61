/*
 * Turns drawing requests for things into clipped steps on the screen or on a bitmap. Public calls
 * typically test the thing with MayDraw, cut a view with ClipToInvalid or ClipToThing, and pass it
 * to a step such as LineView or BitmapView; circles, ellipses and polygon fills are broken down
 * here into pixels and row spans. Most of the low-level steps have empty bodies here, while Plot
 * writes through m_rows. The calls share the invalid area with its count, the pass nesting and
 * m_intoBitmap, which switches clipping to m_bitmapArea. On the screen, ClipToInvalid needs both
 * an invalid area and a non-zero nesting.
 */
#include "gui_kit/screen/GkScreen.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkLineSteps.h"
#include "gui_kit/screen/GkTextSteps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Saturates instead of wrapping, so a sum that leaves the 16-bit range stays on the side it left
// by: 40000 becomes 32767, where a wrapped value would be -25536 and turn a rectangle inside out.
std::int16_t screenCoordinate(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// The built-in arrow: 'X' outline (index 0), '.' body (index 15), ' ' transparent (255).
constexpr const char* kArrowRows[] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ", "X....X      ", "X.....X     ",
    "X......X    ", "X.......X   ", "X........X  ", "X.........X ", "X..........X", "X......XXXXX", "X...X..X    ",
    "X..XX..X    ", "X.X  X..X   ", "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};
constexpr int kArrowWidth = 12;
constexpr int kArrowHeight = 20;

// Builds the arrow on the first call and hands out the same record from then on. The pixels sit in
// a static array, hence kForeignPixels: they must not go to operator delete. 255 is both the value
// of a blank and the transparent value, so the two have to change together.
const GkBitmap* arrowBitmap()
{
    static std::uint8_t pixels[kArrowWidth * kArrowHeight];
    static const GkBitmap arrow = [] {
        for (int y = 0; y < kArrowHeight; ++y) {
            for (int x = 0; x < kArrowWidth; ++x) {
                const char c = kArrowRows[y][x];
                pixels[y * kArrowWidth + x] = c == 'X' ? 0 : c == '.' ? 15 : 255;
            }
        }
        GkBitmap bitmap;
        bitmap.flags = GkBitmap::kTransparent | GkBitmap::kForeignPixels;
        bitmap.bitsPerPixel = 8;
        bitmap.width = kArrowWidth;
        bitmap.height = kArrowHeight;
        bitmap.transparent = 255;
        bitmap.data = pixels;
        return bitmap;
    }();
    return &arrow;
}

// Traces an ellipse with the midpoint method in doubled coordinates, in two phases, handing
// each of the four symmetric points to `point`. Both semi-axes must be at least 1 (with a
// semi-axis of 0 a phase would never end).
template <typename Point>
void traceEllipse(int cx, int cy, std::int64_t rx, std::int64_t ry, Point&& point)
{
    // The products below reach about 2 * rx * rx * ry: with semi-axes of 16000 that is some 8e12,
    // far beyond 32 bits.
    const std::int64_t rx2 = rx * rx;
    const std::int64_t ry2 = ry * ry;
    // Halves the doubled coordinates, x rounded down and y rounded up: x2 = 3 and y2 = 3 give dx =
    // 1 and dy = 2.
    const auto four = [&](std::int64_t x2, std::int64_t y2) {
        const int dx = static_cast<int>(x2 / 2);
        const int dy = static_cast<int>((y2 + 1) / 2);
        point(cx + dx, cy + dy);
        point(cx - dx, cy + dy);
        point(cx + dx, cy - dy);
        point(cx - dx, cy - dy);
    };
    std::int64_t x2 = 0;
    std::int64_t y2 = 2 * ry;
    // e is ry2 * x2 * x2 + rx2 * y2 * y2 less the value that sum has on the ellipse, so it is 0 at
    // the start point. A step in x2 adds ry2 * (2 * x2 + 1); once e is positive the point lies
    // outside, and a step down in y2 takes rx2 * (2 * y2 - 1) off.
    std::int64_t e = 0;
    // Runs from the top to where the slope reaches 45 degrees. Past that point one step in x could
    // need several in y, and the single step below would fall behind.
    while (ry2 * x2 <= rx2 * y2) {
        four(x2, y2);
        e += ry2 * x2 + ry2 * (x2 + 1);
        ++x2;
        if (e > 0) {
            e -= rx2 * y2 + rx2 * (y2 - 1);
            --y2;
        }
    }
    // The second phase starts again from the side point with y2 as the stepping axis and meets the
    // first near 45 degrees. Points can be handed out more than once, so `point` has to bear
    // repeats.
    y2 = 0;
    x2 = 2 * rx;
    e = 0;
    while (rx2 * y2 <= ry2 * x2) {
        four(x2, y2);
        e += rx2 * y2 + rx2 * (y2 + 1);
        ++y2;
        if (e > 0) {
            e -= ry2 * x2 + ry2 * (x2 - 1);
            --x2;
        }
    }
}

// One non-horizontal polygon edge while PolygonFillView walks down the rows. x is its column on
// the current row; error collects the fraction that step leaves out, so moving to the next row
// needs no division.
struct PolygonEdge {
    int x;
    int top;
    // Whole columns moved per row, signed; 0 for an edge at least as tall as it is wide.
    int step;
    int direction;
    // In units of 1/dy column; when it rises above 0, x moves one more column in direction.
    int error;
    int remainder;
    int dy;
    // Rows still to cover, the current one included. It starts at dy, so the row of the lower end
    // is not covered.
    int rowsLeft;
};

} // namespace

// Slot 0 holds the arrow from the start and is the current pointer, so GetPointerType finds a
// match there at once.
GkScreen::GkScreen(const GkRectangle& screen) : m_width(screen.Width()), m_height(screen.Height())
{
    m_pointers[0].bitmap = arrowBitmap();
    m_currentPointer = m_pointers[0].bitmap;
}

GkScreen::~GkScreen() = default;

void GkScreen::BeginDraw(const GkThing*, GkBitmap*) {}

void GkScreen::EndDraw(GkBitmap*) {}

void GkScreen::SetPointerType(int) {}

void GkScreen::SetPointerPos(GkPosition) {}

// Takes no pixels here and says so through the valid flag: Restore then skips the capture, and
// RectMoveByCapture draws nothing on the screen.
void GkScreen::Capture(GkCapture& capture, const GkRectangle&)
{
    capture.SetValid(false);
}

void GkScreen::SetPalette(int, int, const std::uint8_t*) {}

// Reports the colour count but returns null, so a count above 0 does not mean that there are
// entries to read.
const std::uint32_t* GkScreen::GetPalette(std::uint32_t& colourCount)
{
    colourCount = m_colourCount;
    return nullptr;
}

void GkScreen::ResetPalette() {}

// Treats the pixel as a rectangle of one column and one row so that the usual clipping applies. A
// pixel that is clipped away gives 0, which a caller cannot tell from a pixel whose value is 0.
std::uint32_t GkScreen::GetPixel(const GkThing* thing, std::int16_t x, std::int16_t y)
{
    GkRectangle pixel(x, y, x, y);
    if (!MayDraw(thing) || !ClipToInvalid(pixel, thing->ClipRect())) {
        return 0;
    }
    return ReadPixel(x, y);
}

void GkScreen::PutPixel(const GkThing* thing, std::int16_t x, std::int16_t y, std::uint32_t colour)
{
    GkRectangle pixel(x, y, x, y);
    if (MayDraw(thing) && ClipToInvalid(pixel, thing->ClipRect())) {
        Plot(x, y, colour);
    }
}

void GkScreen::SetDisplayLevel(std::int32_t) {}

// Makes an 8-bit bitmap, or returns null for a zero size or when either allocation fails. The
// caller releases the result with DestroyBitmap.
GkBitmap* GkScreen::CreateBitmap(std::uint16_t width, std::uint16_t height, bool transparency)
{
    if (width == 0 || height == 0) {
        return nullptr;
    }
    auto* bitmap = new (std::nothrow) GkBitmap;
    if (bitmap == nullptr) {
        return nullptr;
    }
    // One factor is widened first: 65535 * 65535 would overflow the int that two 16-bit values are
    // promoted to.
    const std::size_t bytes = std::size_t{width} * height;
    bitmap->data = ::operator new(bytes, std::nothrow);
    if (bitmap->data == nullptr) {
        delete bitmap;
        return nullptr;
    }
    bitmap->flags = transparency ? GkBitmap::kTransparent : 0;
    bitmap->bitsPerPixel = 8;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->transparent = GkBitmap::kScreenTransparent;
    // 0xFE is the low byte of kScreenTransparent, so every pixel of a transparent bitmap starts
    // with that byte.
    std::memset(bitmap->data, transparency ? 0xFE : 0, bytes);
    return bitmap;
}

// Accepts null. Foreign pixel data is left to its owner, but the record itself is deleted in
// either case, so it must have come from new.
void GkScreen::DestroyBitmap(GkBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return;
    }
    if ((bitmap->flags & GkBitmap::kForeignPixels) == 0) {
        ::operator delete(bitmap->data);
    }
    delete bitmap;
}

void GkScreen::Line(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    const GkDrawColor& colour, std::int16_t width)
{
    if (width < 1 || !MayDraw(thing)) {
        return;
    }
    // Horizontal and vertical lines of width 2 or more are done as filled bars. StraightThickLine
    // returns false for a slanted line, which then goes on to LineView.
    if (width >= 2 && StraightThickLine(thing, x1, y1, x2, y2, colour, width)) {
        return;
    }
    // The end points may come in either order; without min and max the box could have its left
    // beyond its right and count as empty.
    GkRectangle view(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (ClipToInvalid(view, thing->ClipRect())) {
        LineView(x1, y1, x2, y2, view, colour, width);
    }
}

// Draws a border side only where the edge of view still matches that of rect, that is, where
// clipping has not cut the side away. With rect 0 to 9 cut to a view of 3 to 9, the left side is
// skipped and the fill starts at column 3. A width of 0 means fill only.
void GkScreen::RectangleInClip(const GkRectangle& rect, GkRectangle view, const GkDrawColor& colour, std::int16_t width)
{
    if (width == 1) {
        if (rect.top == view.top) {
            HorizontalLine(view.left, view.right, view.top, colour.line, 1);
            // Each side drawn takes its row or column off the view, so the vertical sides do not
            // repeat the corners and the fill stays inside the border.
            ++view.top;
        }
        if (rect.bottom == view.bottom) {
            HorizontalLine(view.left, view.right, view.bottom, colour.line, 1);
            --view.bottom;
        }
        if (rect.left == view.left) {
            VerticalLine(view.top, view.bottom, view.left, colour.line, 1);
            ++view.left;
        }
        if (rect.right == view.right) {
            VerticalLine(view.top, view.bottom, view.right, colour.line, 1);
            --view.right;
        }
    }
    if ((colour.flags & GkDrawColor::kFill) != 0 && view.left <= view.right) {
        // The last argument is a thickness in rows, so the whole fill is one call: rows 1 to 3
        // give a thickness of 3.
        HorizontalLine(view.left, view.right, view.top, colour.fill, screenCoordinate(view.bottom - view.top + 1));
    }
}

// A border of width 2 or more is made of four bars laid inside rect, and the fill is a separate
// borderless pass over what they leave. Widths 0 and 1 go straight to RectangleInClip.
void GkScreen::Rectangle(const GkThing* thing, const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width)
{
    if (!MayDraw(thing)) {
        return;
    }
    GkRectangle inside = rect;
    if (width >= 2) {
        // The bars grow downwards and to the right from their start, so the lower and right ones
        // start width - 1 before the edge: bottom 19 and width 3 start at row 17 and end on 19.
        const std::int16_t lowerBar = screenCoordinate(rect.bottom - width + 1);
        const std::int16_t rightBar = screenCoordinate(rect.right - width + 1);
        StraightThickLine(thing, rect.left, rect.top, rect.right, rect.top, colour, width);
        StraightThickLine(thing, rect.left, lowerBar, rect.right, lowerBar, colour, width);
        StraightThickLine(thing, rect.left, rect.top, rect.left, rect.bottom, colour, width);
        StraightThickLine(thing, rightBar, rect.top, rightBar, rect.bottom, colour, width);
        if ((colour.flags & GkDrawColor::kFill) == 0) {
            return;
        }
        inside.Deflate(width);
        // The bars have drawn the border already; 0 keeps RectangleInClip from adding another
        // around the inside.
        width = 0;
    }
    GkRectangle view = inside;
    if (ClipToInvalid(view, thing->ClipRect())) {
        RectangleInClip(inside, view, colour, width);
    }
}

// The null test belongs here because DrawBitmapClipped reads the bitmap's size at once.
void GkScreen::Bitmap(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, bool onTop)
{
    if (bitmap != nullptr && MayDraw(thing)) {
        DrawBitmapClipped(thing, topLeft, bitmap, onTop, thing->ClipRect());
    }
}

// The effect number is ignored here and the bitmap is drawn plainly.
void GkScreen::BitmapWithEffect(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, int, bool onTop)
{
    Bitmap(thing, topLeft, bitmap, onTop);
}

void GkScreen::BitmapFill(const GkThing* thing, const GkRectangle& rect, const GkBitmap* bitmap)
{
    // A bitmap of width or height 0 must be refused: the loops below advance by those sizes and
    // would never end.
    if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0 || !MayDraw(thing)) {
        return;
    }
    // The tiles are clipped to the thing's clip rectangle narrowed to the filled rectangle; the
    // thing itself is left as it is.
    const GkRectangle clip = thing->ClipRect() & rect;
    // x and y are int so that stepping past a right or bottom edge near 32767 cannot wrap and
    // restart the loop. With rect 0 to 99 and a tile 32 wide, the tiles start at 0, 32, 64 and 96.
    int y = rect.top;
    do {
        int x = rect.left;
        do {
            DrawBitmapClipped(thing, GkPosition(screenCoordinate(x), screenCoordinate(y)), bitmap, false, clip);
            x += bitmap->width;
        } while (x <= rect.right);
        y += bitmap->height;
    } while (y <= rect.bottom);
}

// Draws the capture at the corner of its own area, so a Shift or MoveTo on the capture decides
// where its pixels land.
void GkScreen::Restore(const GkThing* thing, const GkCapture& capture, bool onTop)
{
    if (capture.IsValid()) {
        Bitmap(thing, capture.Point(), capture.GetBitmap(), onTop);
    }
}

void GkScreen::RectMove(const GkThing* thing, const GkRectangle& rect, GkPosition target)
{
    if (!MayDraw(thing)) {
        return;
    }
    GkRectangle view = rect;
    if (ClipToInvalid(view, thing->ClipRect())) {
        // The offset is taken from the uncut rect, so a clipped part keeps its place within the
        // move: with rect.left 10 cut to 15 and a target x of 50, dx is 40 and the part lands at
        // 55.
        RectMoveView(thing, view, screenCoordinate(target.x - rect.left), screenCoordinate(target.y - rect.top));
    }
}

// Runs a single move between its own BeginDraw and EndDraw, so the caller does not have to bracket
// it.
void GkScreen::RectMovePass(const GkThing* thing, const GkRectangle& rect, GkPosition target)
{
    BeginDraw(thing);
    RectMove(thing, rect, target);
    EndDraw();
}

// Moves screen pixels by way of a copy: the visible part is captured, the capture is shifted, and
// the result is drawn as an ordinary bitmap. That drawing is clipped again at the target.
void GkScreen::RectMoveByCapture(const GkThing* thing, const GkRectangle& rect, GkPosition target)
{
    if (!MayDraw(thing)) {
        return;
    }
    const std::int16_t dx = screenCoordinate(target.x - rect.left);
    const std::int16_t dy = screenCoordinate(target.y - rect.top);
    GkRectangle view = rect;
    if (!ClipToInvalid(view, thing->ClipRect())) {
        return;
    }
    // While a bitmap is being drawn into, the move goes directly to RectMoveView without a
    // capture.
    if (m_intoBitmap) {
        RectMoveView(thing, view, dx, dy);
        return;
    }
    // Local, so its pixel buffer is released on return.
    GkCapture moved;
    Capture(moved, view);
    if (moved.IsValid()) {
        moved.Shift(dx, dy);
        Bitmap(thing, moved.Point(), moved.GetBitmap(), false);
    }
}

// Works out the box of the text, cuts it, and leaves the glyphs to DrawTextView. The uncut topLeft
// goes along with the view, so a text whose start is cut off still has its original starting
// point.
void GkScreen::DrawText(const GkThing* thing, GkPosition topLeft, const char* text, const GkDrawColor& colour,
                        const GkFont* font, std::int16_t count)
{
    if (text == nullptr || font == nullptr) {
        return;
    }
    // Measures the whole text whatever count is, so the box can be wider than what count lets
    // through; count itself is passed on to DrawTextView.
    const int width = TextWidth(text, font, -1);
    GkRectangle view(topLeft.x, topLeft.y, screenCoordinate(topLeft.x + width - 1),
                     screenCoordinate(topLeft.y + font->height - 1));
    if (thing != nullptr) {
        if (!MayDraw(thing) || !ClipToInvalid(view, thing->ClipRect())) {
            return;
        }
    } else {
        // Text drawn for no thing is kept inside the surface all the same (see NOTE 6).
        view &= SurfaceArea();
        if (view.IsEmpty()) {
            return;
        }
    }
    DrawTextView(topLeft, text, colour, font, count, view);
}

// The height depends on the font alone: an empty string has the full height, and only a null
// argument gives 0.
std::int16_t GkScreen::TextHeight(const char* text, const GkFont* font)
{
    return text != nullptr && font != nullptr ? font->height : 0;
}

// Adds up glyph widths, moving on by the byte length of each character, since one character may
// take several bytes. With a count of 5, two one-byte characters leave 3; a reference of 4 bytes
// then ends the loop, and the width is that of the first two.
std::int16_t GkScreen::TextWidth(const char* text, const GkFont* font, std::int16_t count)
{
    if (text == nullptr || font == nullptr) {
        return 0;
    }
    int width = 0;
    int left = count;
    for (const char* p = text; *p != '\0';) {
        const gkscreen::TextCharacter character = gkscreen::ReadCharacter(p);
        // A count that starts at 0 or more never drops below 0 in this loop, so a negative `left`
        // can only mean that no limit was asked for.
        if (left >= 0) {
            // The count limits the bytes read: a reference past it is not read (see NOTE 7).
            if (character.length > left) {
                break;
            }
            left -= character.length;
        }
        width += gkscreen::FindGlyph(font, character.code).width;
        p += character.length;
    }
    return screenCoordinate(width);
}

// Acts only on a change of state, so repeated calls are harmless. The flag is set before
// SetPointerPos and cleared after ErasePointer, so both run while the pointer counts as shown.
void GkScreen::ShowPointer(bool show)
{
    if (show && !m_pointerShown) {
        m_pointerShown = true;
        SetPointerPos(m_pointerPos);
    } else if (!show && m_pointerShown) {
        ErasePointer();
        m_pointerShown = false;
    }
}

// Fills first and draws the outline over it, since the fill leaves out the right and bottom edges.
// The outline is a chain of separate Line calls, each clipped on its own.
void GkScreen::Polygon(const GkThing* thing, const GkPosition* points, std::int16_t count, const GkDrawColor& colour,
                       std::int16_t width)
{
    if (thing == nullptr || points == nullptr || count < 1) {
        return;
    }
    std::unique_ptr<GkPosition[]> closed;
    // An open polygon is copied with its first point added at the end, so the caller's array stays
    // untouched. `closed` owns the copy, and `points` refers to it until the function returns.
    if (!(points[count - 1] == points[0])) {
        closed.reset(new (std::nothrow) GkPosition[count + 1]);
        if (!closed) {
            return;
        }
        std::copy(points, points + count, closed.get());
        closed[count] = points[0];
        points = closed.get();
        ++count;
    }
    GkRectangle box(m_width, m_height, 0, 0);
    for (int i = 0; i < count; ++i) {
        box |= GkRectangle(points[i].x, points[i].y, points[i].x, points[i].y);
    }
    if ((colour.flags & GkDrawColor::kFill) != 0) {
        PolygonFill(thing, box, points, count, colour.fill);
        if (colour.line == colour.fill || width == 0) {
            return;
        }
    }
    for (int i = 0; i + 1 < count; ++i) {
        Line(thing, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour, width);
    }
}

void GkScreen::CircleInClip(const GkRectangle& clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                            const GkDrawColor& colour, std::int16_t width)
{
    CircleShape(&clip, x, y, radius, colour, width);
}

// Clips the square around the circle first. If nothing was cut, the variant without tests per
// pixel or span is used; otherwise the cut view goes along as the clip.
void GkScreen::Circle(const GkThing* thing, std::int16_t x, std::int16_t y, std::int16_t radius,
                      const GkDrawColor& colour, std::int16_t width)
{
    if (radius <= 0 || !MayDraw(thing)) {
        return;
    }
    const GkRectangle square(screenCoordinate(x - radius), screenCoordinate(y - radius), screenCoordinate(x + radius),
                             screenCoordinate(y + radius));
    GkRectangle view = square;
    if (!ClipToInvalid(view, thing->ClipRect())) {
        return;
    }
    if (view == square) {
        CircleUnclipped(x, y, radius, colour, width);
    } else {
        CircleInClip(view, x, y, radius, colour, width);
    }
}

// Uses ClipToThing, so neither the invalid area nor the pass nesting limits an ellipse. If the
// bounds come through uncut, the drawing needs no clip tests.
void GkScreen::Ellipse(const GkThing* thing, const GkRectangle& bounds, GkDrawColor colour, std::int16_t width)
{
    if (thing == nullptr) {
        return;
    }
    GkRectangle clip = bounds;
    ClipToThing(clip, thing->ClipRect());
    if (clip == bounds) {
        EllipseUnclipped(bounds, colour, width);
    } else {
        // ClipToThing cut the bounds; the clip the ellipse is drawn with is the whole thing's.
        clip = m_intoBitmap ? m_bitmapArea : thing->ClipRect() & SurfaceArea();
        EllipseInClip(bounds, colour, width, clip);
    }
}

void GkScreen::PatternLineInClip(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                 const GkRectangle& clip, std::uint32_t colour, std::int16_t width,
                                 std::uint32_t pattern)
{
    // The stroke is 2 * half + 1 pixels across the line: widths 0 and 1 give one pixel, width 3
    // gives three.
    const int half = std::max<int>(width, 0) / 2;
    std::uint32_t mask = 0x80000000U;
    bool draws = false;
    int visits = 0;
    gkscreen::StepFromBothEnds(x1, y1, x2, y2, [&](int x, int y, bool mostlyHorizontal) {
        // Both ends of one step share the pattern bit.
        if (visits++ % 2 == 0) {
            draws = (pattern & mask) != 0;
            // The pattern is read from its top bit down and starts over after 32 steps.
            mask = mask == 1 ? 0x80000000U : mask >> 1;
        }
        if (!draws) {
            return;
        }
        // The stroke is widened along the shorter axis, at right angles to the stepping, so that
        // neighbouring steps join up.
        for (int k = -half; k <= half; ++k) {
            const int px = mostlyHorizontal ? x : x + k;
            const int py = mostlyHorizontal ? y + k : y;
            if (clip.Contains(screenCoordinate(px), screenCoordinate(py))) {
                Plot(px, py, colour);
            }
        }
    });
}

void GkScreen::PatternLine(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::uint32_t colour, std::int16_t width, std::uint32_t pattern)
{
    if (thing == nullptr) {
        return;
    }
    GkRectangle view(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (ClipToInvalid(view, thing->ClipRect())) {
        PatternLineInClip(x1, y1, x2, y2, view, colour, width, pattern);
    }
}

// This and the following steps are called with a view that has already been clipped; in this class
// they draw nothing.
void GkScreen::LineView(std::int16_t, std::int16_t, std::int16_t, std::int16_t, const GkRectangle&, GkDrawColor,
                        std::int16_t)
{
}

void GkScreen::BitmapView(GkPosition, const GkBitmap*, const GkRectangle&) {}

void GkScreen::DrawTextView(GkPosition, const char*, const GkDrawColor&, const GkFont*, std::int16_t,
                            const GkRectangle&)
{
}

void GkScreen::RectMoveView(const GkThing*, const GkRectangle&, std::int16_t, std::int16_t) {}

// The callers here pass the left and right columns, both included, the top row, the colour and a
// thickness counted in rows downwards.
void GkScreen::HorizontalLine(std::int16_t, std::int16_t, std::int16_t, std::uint32_t, std::int16_t) {}

// Takes the top and bottom rows, both included, then the column, the colour and a thickness.
void GkScreen::VerticalLine(std::int16_t, std::int16_t, std::int16_t, std::uint32_t, std::int16_t) {}

void GkScreen::HorizontalLineXOR(std::int16_t, std::int16_t, std::int16_t) {}

void GkScreen::VerticalLineXOR(std::int16_t, std::int16_t, std::int16_t) {}

std::uint32_t GkScreen::ReadPixel(std::int16_t, std::int16_t)
{
    return 0;
}

void GkScreen::ErasePointer() {}

void GkScreen::PolygonFill(const GkThing* thing, const GkRectangle& box, const GkPosition* points, std::int16_t count,
                           std::uint32_t colour)
{
    if (!MayDraw(thing)) {
        return;
    }
    GkRectangle view = box;
    if (ClipToInvalid(view, thing->ClipRect())) {
        PolygonFillView(view, points, count, colour);
    }
}

// A null clip tells the shape code to cut nothing, so the caller must already know that the whole
// circle is inside the view, as Circle does.
void GkScreen::CircleUnclipped(std::int16_t x, std::int16_t y, std::int16_t radius, const GkDrawColor& colour,
                               std::int16_t width)
{
    CircleShape(nullptr, x, y, radius, colour, width);
}

void GkScreen::FilledCircleInClip(const GkRectangle& clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                                  std::uint32_t colour)
{
    Disc(&clip, x, y, radius, colour);
}

void GkScreen::FilledCircleUnclipped(std::int16_t x, std::int16_t y, std::int16_t radius, std::uint32_t colour)
{
    Disc(nullptr, x, y, radius, colour);
}

void GkScreen::CircleOutlineInClip(const GkRectangle& clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                                   std::uint32_t colour, std::int16_t width)
{
    Ring(&clip, x, y, radius, colour, width);
}

void GkScreen::CircleOutlineUnclipped(std::int16_t x, std::int16_t y, std::int16_t radius, std::uint32_t colour,
                                      std::int16_t width)
{
    Ring(nullptr, x, y, radius, colour, width);
}

// Fills by scanning rows: edges become active on their top row, the active ones are sorted by x,
// and the columns between each pair are filled, which leaves doubly covered parts empty. Left and
// top edges are included, right and bottom ones are not: a square with corners 0 and 10 fills
// columns and rows 0 to 9.
void GkScreen::PolygonFillView(const GkRectangle& view, const GkPosition* points, std::int16_t count,
                               std::uint32_t colour)
{
    if (points == nullptr || count < 2) {
        return;
    }
    std::unique_ptr<PolygonEdge[]> edges(new (std::nothrow) PolygonEdge[count]);
    std::unique_ptr<PolygonEdge*[]> active(new (std::nothrow) PolygonEdge*[count]);
    if (!edges || !active) {
        return;
    }
    // The edges, from the one from the last point to the first on, horizontal ones dropped;
    // pending in order of top row and x (see NOTE 2).
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        // For i = 0 this picks the last point. If the polygon repeats its first point at the end,
        // that edge has no height and is dropped.
        GkPosition upper = points[(i + count - 1) % count];
        GkPosition lower = points[i];
        if (upper.y == lower.y) {
            continue;
        }
        if (upper.y > lower.y) {
            std::swap(upper, lower);
        }
        const int dx = lower.x - upper.x;
        const int dy = lower.y - upper.y;
        const int adx = std::abs(dx);
        PolygonEdge edge{};
        edge.x = upper.x;
        edge.top = upper.y;
        edge.direction = dx > 0 ? 1 : -1;
        // The two starting values make x round up whichever way the edge leans. From (0,0) to
        // (5,2), step 2 and remainder 1 put row 1 at column 3; from (5,0) to (0,2), error starts
        // at -1 and row 1 is column 3 too. The exact position is 2.5 in both cases.
        edge.error = dx < 0 ? 1 - dy : 0;
        edge.dy = dy;
        edge.rowsLeft = dy;
        if (dy >= adx) {
            // At most one column is moved per row here, so the error term alone steers x.
            edge.step = 0;
            edge.remainder = adx;
        } else {
            edge.step = (adx / dy) * edge.direction;
            edge.remainder = adx % dy;
        }
        edges[edgeCount++] = edge;
    }
    if (edgeCount == 0) {
        return;
    }
    std::stable_sort(edges.get(), edges.get() + edgeCount, [](const PolygonEdge& a, const PolygonEdge& b) {
        return a.top != b.top ? a.top < b.top : a.x < b.x;
    });
    const auto byX = [](const PolygonEdge* a, const PolygonEdge* b) { return a->x < b->x; };
    int pending = 0;
    int activeCount = 0;
    // Starts at the topmost edge even when that lies above the view, because the edges have to be
    // stepped down row by row to have the right x on the first visible row.
    for (int row = edges[0].top; (pending < edgeCount || activeCount > 0) && row <= view.bottom; ++row) {
        while (pending < edgeCount && edges[pending].top == row) {
            active[activeCount++] = &edges[pending++];
        }
        std::stable_sort(active.get(), active.get() + activeCount, byX);
        if (row >= view.top) {
            for (int i = 0; i + 1 < activeCount; i += 2) {
                const int left = std::max<int>(active[i]->x, view.left);
                // One column short of the right-hand edge: active edges at 3 and 8 fill 3 to 7, so
                // two polygons that share an edge do not overlap.
                const int right = std::min<int>(active[i + 1]->x - 1, view.right);
                if (left <= right) {
                    HorizontalLine(screenCoordinate(left), screenCoordinate(right), screenCoordinate(row), colour, 1);
                }
            }
        }
        // Compacts the active list in place, leaving out finished edges and moving the others on
        // to the next row.
        int kept = 0;
        for (int i = 0; i < activeCount; ++i) {
            PolygonEdge* edge = active[i];
            // Dropping an edge before the row of its lower end means that a corner shared with the
            // edge below is counted once, which keeps the pairing right.
            if (--edge->rowsLeft == 0) {
                continue;
            }
            edge->x += edge->step;
            edge->error += edge->remainder;
            if (edge->error > 0) {
                edge->x += edge->direction;
                edge->error -= edge->dy;
            }
            active[kept++] = edge;
        }
        activeCount = kept;
    }
}

void GkScreen::EllipseInClip(const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width, GkRectangle clip)
{
    EllipseShape(&clip, bounds, colour, width, m_spansClipped);
}

void GkScreen::EllipseUnclipped(const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width)
{
    EllipseShape(nullptr, bounds, colour, width, m_spansUnclipped);
}

// Draws a horizontal or vertical line as a bar growing down or to the right from the given
// coordinate: y1 = 10 and width 3 cover rows 10 to 12. True means the line was handled, even if
// clipping left nothing of it; false means it is slanted.
bool GkScreen::StraightThickLine(const GkThing* thing, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                 std::int16_t y2, const GkDrawColor& colour, std::int16_t width)
{
    const GkDrawColor bar(colour.line, colour.line, GkDrawColor::kFill);
    GkRectangle rect;
    if (y1 == y2) {
        rect = GkRectangle(std::min(x1, x2), y1, std::max(x1, x2), screenCoordinate(y1 + width - 1));
    } else if (x1 == x2) {
        rect = GkRectangle(x1, std::min(y1, y2), screenCoordinate(x1 + width - 1), std::max(y1, y2));
    } else {
        return false;
    }
    // Width 0 makes Rectangle fill without a border. It also ends the recursion, since Rectangle
    // calls back here only for widths of 2 or more.
    Rectangle(thing, rect, bar, 0);
    return true;
}

// Keeps one enclosing rectangle rather than a list: adding (0,0)-(9,9) and (90,90)-(99,99) makes
// everything from 0 to 99 invalid. Empty rectangles are not counted.
void GkScreen::Invalidate(const GkRectangle& rect)
{
    if (rect.IsEmpty()) {
        return;
    }
    // With a count of 0, m_invalid may still hold an old area, so it is replaced rather than
    // extended.
    if (m_invalidCount == 0) {
        m_invalid = rect;
    } else {
        m_invalid |= rect;
    }
    ++m_invalidCount;
}

bool GkScreen::InvalidOverlap(const GkRectangle& rect) const
{
    return m_invalidCount != 0 && m_invalid.Overlap(rect);
}

// Cuts rect to what may be drawn now and returns whether anything is left. rect can be changed
// even when the result is false, so callers pass a copy they can spare.
bool GkScreen::ClipToInvalid(GkRectangle& rect, const GkRectangle& thingClip) const
{
    // Drawing into a bitmap depends on neither the invalid area nor the pass nesting, and the
    // thing's clip is not applied.
    if (m_intoBitmap) {
        rect &= m_bitmapArea;
        return !rect.IsEmpty();
    }
    if (m_invalidCount == 0 || m_nesting == 0) {
        return false;
    }
    rect &= m_invalid;
    rect &= thingClip;
    // The invalid area and a thing may reach past the screen: no view does (see NOTE 3).
    rect &= SurfaceArea();
    return !rect.IsEmpty();
}

// The same cut without the invalid area and the nesting, for drawing that is not tied to a pass:
// bitmaps drawn on top, and ellipses.
bool GkScreen::ClipToThing(GkRectangle& rect, const GkRectangle& thingClip) const
{
    if (m_intoBitmap) {
        rect &= m_bitmapArea;
        return !rect.IsEmpty();
    }
    rect &= thingClip;
    rect &= SurfaceArea();
    return !rect.IsEmpty();
}

// Stores the pointer to the bitmap, not a copy, so the bitmap has to outlive its slot. A null
// bitmap marks a slot as free. When no slot is left the result is 0, the slot of the arrow.
int GkScreen::AddPointerType(const GkBitmap* bitmap, std::int16_t hotX, std::int16_t hotY)
{
    for (int slot = kFirstFreePointer; slot < kPointerSlots; ++slot) {
        if (m_pointers[slot].bitmap == nullptr) {
            m_pointers[slot] = PointerSlot{bitmap, hotX, hotY};
            return slot;
        }
    }
    return 0;
}

// Compares by address, and the first matching slot wins. 0 is returned both for the arrow and when
// no slot matches.
int GkScreen::GetPointerType() const
{
    for (int slot = 0; slot < kPointerSlots; ++slot) {
        if (m_pointers[slot].bitmap == m_currentPointer) {
            return slot;
        }
    }
    return 0;
}

// Null stands for an index out of range as well as for an empty slot.
const GkBitmap* GkScreen::PointerShape(int slot) const
{
    return slot >= 0 && slot < kPointerSlots ? m_pointers[slot].bitmap : nullptr;
}

// Right and bottom are the last column and row, not one past them: a width of 640 gives a right
// edge of 639.
GkRectangle GkScreen::SurfaceArea() const
{
    if (m_intoBitmap) {
        return m_bitmapArea;
    }
    return GkRectangle(0, 0, screenCoordinate(m_width - 1), screenCoordinate(m_height - 1));
}

// The last guard before memory is written: without row pointers, or outside the surface, the pixel
// is dropped. Shapes can therefore pass points that no clip has tested.
void GkScreen::Plot(int x, int y, std::uint32_t colour)
{
    if (m_rows != nullptr && SurfaceArea().Contains(screenCoordinate(x), screenCoordinate(y))) {
        m_rows[y][x] = colour;
    }
}

// The null test comes first, so a true result also lets the caller read thing->ClipRect(). A thing
// that is not visible can still be drawn into a bitmap.
bool GkScreen::MayDraw(const GkThing* thing) const
{
    return thing != nullptr && (m_intoBitmap || thing->HasStatus(GkThing::kVisible));
}

// Expects a bitmap that is not null and a thing that has passed MayDraw. onTop replaces the
// invalid area by the thing's client rectangle as the limit.
void GkScreen::DrawBitmapClipped(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, bool onTop,
                                 const GkRectangle& thingClip)
{
    const GkRectangle surface = SurfaceArea();
    // The far edges are summed as int and cut to the surface before narrowing: a bitmap 1000 wide
    // at x = 32000 would end at 32999, beyond 16 bits.
    GkRectangle view(screenCoordinate(std::max<int>(topLeft.x, surface.left)),
                     screenCoordinate(std::max<int>(topLeft.y, surface.top)),
                     screenCoordinate(std::min<int>(topLeft.x + bitmap->width - 1, surface.right)),
                     screenCoordinate(std::min<int>(topLeft.y + bitmap->height - 1, surface.bottom)));
    if (view.IsEmpty()) {
        return;
    }
    if (onTop) {
        if (!ClipToThing(view, thingClip)) {
            return;
        }
        view &= thing->ClientRect();
        if (view.IsEmpty()) {
            return;
        }
    } else if (!ClipToInvalid(view, thingClip)) {
        return;
    }
    // topLeft goes on uncut, because the first source column and row follow from its distance to
    // the view.
    BitmapView(topLeft, bitmap, view);
}

// Without a fill, a ring in the line colour is drawn. With one, a full disc in the line colour is
// covered by a smaller one in the fill colour: radius 10 and width 2 give discs of 10 and 8.
void GkScreen::CircleShape(const GkRectangle* clip, std::int16_t x, std::int16_t y, std::int16_t radius,
                           const GkDrawColor& colour, std::int16_t width)
{
    if ((colour.flags & GkDrawColor::kFill) == 0) {
        Ring(clip, x, y, radius, colour.line, width);
        return;
    }
    if (width == 0 || colour.line == colour.fill) {
        Disc(clip, x, y, radius, colour.fill);
        return;
    }
    Disc(clip, x, y, radius, colour.line);
    // When the border is as wide as the radius or wider, no inner disc is left and the whole
    // circle keeps the line colour.
    if (radius - width > 0) {
        Disc(clip, x, y, radius - width, colour.fill);
    }
}

// Walks one eighth of the circle in doubled coordinates and mirrors it into four row spans per
// drawn step. Rows can be drawn more than once, always in the same colour.
void GkScreen::Disc(const GkRectangle* clip, int x, int y, int radius, std::uint32_t colour)
{
    const auto span = [this, clip, colour](int left, int right, int row) {
        if (clip != nullptr) {
            if (row < clip->top || row > clip->bottom) {
                return;
            }
            left = std::max<int>(left, clip->left);
            right = std::min<int>(right, clip->right);
            if (left > right) {
                return;
            }
        }
        HorizontalLine(screenCoordinate(left), screenCoordinate(right), screenCoordinate(row), colour, 1);
    };
    int a = 2 * radius;
    int b = 0;
    // Starting at minus the radius in doubled units lets b advance for some steps before a first
    // shrinks, which keeps the edge near the true circle.
    int e = -2 * radius;
    while (b <= a) {
        // An odd b halves to the same pixel as the even one before it, so only even steps draw.
        if (b % 2 == 0) {
            span(x - b / 2, x + b / 2, y + a / 2);
            span(x - b / 2, x + b / 2, y - a / 2);
            span(x - a / 2, x + a / 2, y + b / 2);
            span(x - a / 2, x + a / 2, y - b / 2);
        }
        e += 2 * b + 1;
        ++b;
        if (e >= 0) {
            e -= 2 * a - 1;
            --a;
        }
    }
}

// Walks an eighth of the circle like Disc but plots single pixels at the eight mirrored places. A
// width of 0 or less draws nothing.
void GkScreen::Ring(const GkRectangle* clip, int x, int y, int radius, std::uint32_t colour, int width)
{
    const auto pixel = [this, clip, colour](int px, int py) {
        if (clip == nullptr || clip->Contains(screenCoordinate(px), screenCoordinate(py))) {
            Plot(px, py, colour);
        }
    };
    int a = 2 * radius;
    int b = 0;
    int e = -2 * radius;
    while (b <= a) {
        const int ha = a / 2;
        const int hb = b / 2;
        // At the top of a ring of radius 10 and width 3, the run covers the rows 10, 9 and 8 away
        // from the centre.
        for (int k = 0; k < width; ++k) {
            // Each run grows from the ring towards the centre.
            pixel(x + hb, y + ha - k);
            pixel(x - hb, y + ha - k);
            pixel(x + hb, y - ha + k);
            pixel(x - hb, y - ha + k);
            pixel(x + ha - k, y + hb);
            pixel(x - ha + k, y + hb);
            pixel(x + ha - k, y - hb);
            pixel(x - ha + k, y - hb);
        }
        e += b;
        ++b;
        if (e >= 0) {
            e -= a;
            --a;
        }
    }
}

// Draws the border as nested one-pixel ellipses, then fills the inside by tracing its outline into
// a left and a right column per row and drawing a span between them. clip is null when nothing
// needs cutting.
void GkScreen::EllipseShape(const GkRectangle* clip, const GkRectangle& bounds, const GkDrawColor& colour,
                            std::int16_t width, std::int16_t* keptSpans)
{
    // The semi-axes leave out the centre pixel: bounds from 0 to 20 are 21 wide, which gives rx =
    // 10 around column 10.
    int rx = (bounds.Width() - 1) / 2;
    int ry = (bounds.Height() - 1) / 2;
    if (rx <= 1 || ry <= 1) {
        return;
    }
    const int cx = (bounds.left + bounds.right) / 2;
    const int cy = (bounds.top + bounds.bottom) / 2;
    for (int ring = 1; ring <= width; ++ring) {
        traceEllipse(cx, cy, rx, ry, [&](int px, int py) {
            if (clip == nullptr || clip->Contains(screenCoordinate(px), screenCoordinate(py))) {
                Plot(px, py, colour.line);
            }
        });
        --rx;
        --ry;
        // traceEllipse would not end with a semi-axis of 0. At this point the border has reached
        // the centre, so there is no inside left to fill either.
        if (rx == 0 || ry == 0) {
            return;
        }
    }
    if ((colour.flags & GkDrawColor::kFill) == 0) {
        return;
    }
    GkRectangle inside = bounds;
    inside.Deflate(width);
    const int frx = (inside.Width() - 1) / 2;
    const int fry = (inside.Height() - 1) / 2;
    if (frx < 1 || fry < 1) {
        return; // see NOTE 4
    }
    const int rows = inside.Height();
    std::unique_ptr<std::int16_t[]> ownSpans;
    std::int16_t* spans = keptSpans;
    // Each row takes two entries, so the buffer passed in must hold at least 200. If the larger
    // one cannot be had, the border stays and the fill is left out.
    if (rows > 100) {
        ownSpans.reset(new (std::nothrow) std::int16_t[2 * static_cast<std::size_t>(rows)]);
        if (!ownSpans) {
            return;
        }
        spans = ownSpans.get();
    }
    for (int row = 0; row < rows; ++row) {
        // Starts each row with left beyond right, so a row that the trace never touches draws no
        // span: an inside of 10 rows has fry = 4, and its trace reaches 9 of them.
        spans[2 * row] = m_width;
        spans[2 * row + 1] = 0;
    }
    traceEllipse((inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2, frx, fry, [&](int px, int py) {
        const int row = py - inside.top;
        // Keeps the writes within the span buffer whatever row the trace hands over.
        if (row >= 0 && row < rows) {
            // The trace visits a row several times in no fixed order, so the outermost columns are
            // kept by min and max.
            spans[2 * row] = std::min<std::int16_t>(spans[2 * row], screenCoordinate(px));
            spans[2 * row + 1] = std::max<std::int16_t>(spans[2 * row + 1], screenCoordinate(px));
        }
    });
    for (int row = 0; row < rows; ++row) {
        const int y = inside.top + row;
        int left = spans[2 * row];
        int right = spans[2 * row + 1];
        if (clip != nullptr) {
            if (y < clip->top || y > clip->bottom) {
                continue;
            }
            left = std::max<int>(left, clip->left);
            right = std::min<int>(right, clip->right);
        }
        if (left <= right) {
            HorizontalLine(screenCoordinate(left), screenCoordinate(right), screenCoordinate(y), colour.fill, 1);
        }
    }
}

// Converts 0xRRGGBB to hue, lightness and saturation on a scale of 0 to 252, shifts the lightness
// and converts back; the top byte of the result is 0. Red 0xFF0000 with delta 63 goes from
// lightness 126 to 189 and gives 0xFF8080. Rounding can show even with delta 0: 0x808080 comes
// back as 0x7F7F7F.
std::uint32_t GkAdjustLightness(std::uint32_t colour, int delta)
{
    constexpr int kScale = 252;
    const int red = static_cast<int>((colour >> 16) & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>(colour & 0xFF);
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    int lightness = ((high + low) * kScale + 255) / 510;
    // Placeholder for greys, which have no hue; with saturation 0 it is not read.
    int hue = 168;
    int saturation = 0;
    // Unequal channels also keep the divisors below above 0: spread is at least 1, and sum lies
    // between 1 and 509.
    if (high != low) {
        const int spread = high - low;
        const int sum = high + low;
        saturation =
            lightness < 127 ? (spread * kScale + sum / 2) / sum : (spread * kScale + (510 - sum) / 2) / (510 - sum);
        // Rounded distance of a channel from the highest one in sixths of the hue circle, 42 being
        // 252 / 6. The highest channel picks the base: red 0, green 84, blue 168.
        const auto distance = [high, spread](int channel) { return ((high - channel) * 42 + spread / 2) / spread; };
        if (red == high) {
            hue = distance(blue) - distance(green);
        } else if (green == high) {
            hue = 84 + distance(red) - distance(blue);
        } else {
            hue = 168 + distance(green) - distance(red);
        }
        // Happens when red leads and blue exceeds green: 0xFF00FF gives 0 - 42 = -42, which
        // becomes 210, between blue and red.
        if (hue < 0) {
            hue += kScale;
        }
        if (hue > kScale) {
            hue -= kScale;
        }
    }
    // A delta too large for the scale ends at black or white instead of wrapping round.
    lightness = std::clamp(lightness + delta, 0, kScale);
    std::uint32_t r;
    std::uint32_t g;
    std::uint32_t b;
    if (saturation == 0) {
        r = g = b = static_cast<std::uint32_t>(lightness * 255 / kScale);
    } else {
        // m2 is the level of the strongest channel and m1 that of the weakest. Lightness is their
        // mean, so m1 follows from 2 * lightness - m2.
        const int m2 = lightness <= 126 ? (lightness * (kScale + saturation) + 126) / kScale
                                        : lightness + saturation - (lightness * saturation + 126) / kScale;
        const int m1 = 2 * lightness - m2;
        // See NOTE 5 for the hue below 0.
        const auto channel = [m1, m2](int h) {
            if (h > kScale) {
                h -= kScale;
            }
            if (h < 0) {
                h += kScale;
            }
            // Over the circle a channel rises from m1 to m2 in the first 42 steps, stays at m2 up
            // to 126, falls back by 168 and rests at m1 for the remainder.
            int value = m1;
            if (h < 42) {
                value = m1 + ((m2 - m1) * h + 21) / 42;
            } else if (h < 126) {
                value = m2;
            } else if (h < 168) {
                value = m1 + ((m2 - m1) * (168 - h) + 21) / 42;
            }
            return static_cast<std::uint32_t>((value * 255 + 126) / kScale);
        };
        // The three channels follow the same curve a third of the circle, 84, apart. For pure red,
        // hue 0, they read it at 84, 0 and 168, which gives 255, 0 and 0.
        r = channel(hue + 84);
        g = channel(hue);
        b = channel(hue - 84);
    }
    return (r << 16) | (g << 8) | b;
}

// NOTE 1: filled ellipses of up to 100 rows keep their span list in a buffer of the screen, one
// for the clipped and one for the unclipped variant; taller ones take a buffer for the call.
//
// NOTE 2: edges that start on the same row are kept in order of x; which of two edges with the
// same x comes first makes no difference, since the spans are taken between the x values of
// the active edges sorted again on every row.
//
// NOTE 3: the invalid area is not cut to the screen when rectangles are added, and a thing may
// reach past the screen's edges; the views are cut to the surface drawn on, so that no driver
// operation writes outside the frame buffer.
//
// NOTE 4: a filled ellipse whose inside, after taking off the width, has a semi-axis of 0 fills
// nothing: the midpoint trace needs both semi-axes to be at least 1 to end.
//
// NOTE 5: the hue of blue (hue - 84) may fall below 0; it is brought into 0 ... 252 by adding
// 252, so that pure red keeps blue 0.
//
// NOTE 6: text drawn for no thing is neither clipped to a thing nor to the invalid area, and is
// drawn outside a drawing pass too; its rectangle is still cut to the surface drawn on (the
// frame buffer, or the bitmap being drawn into), so that text placed partly off the screen
// cannot write outside it.
//
// NOTE 7: a negative count measures the whole text. With a count, a character reference whose
// length reaches past the bytes left is not read and ends the measuring: counting it would take
// the count below 0 and let the rest of the text through without a limit.
