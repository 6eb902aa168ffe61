/*
 * Draws shapes, whole-canvas patterns and one-bit text into a single row-by-row pixel array. A
 * drawn pixel replaces the old one without blending, so the order of calls decides what ends up on
 * top. Shapes whose loops may leave the canvas write through set, which drops outside pixels;
 * fillRect and the patterns bound their loops first and write the array directly. textWidth
 * touches no canvas and steps through a string as drawText does, so a caller can measure first and
 * then place the text.
 */
#include "tools/ui_resources/Canvas.h"

#include <algorithm>
#include <cmath>

namespace uires {

Canvas::Canvas(int width, int height, std::uint32_t colour)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour)
{
}

void Canvas::set(int x, int y, std::uint32_t colour)
{
    // Without the x test, x equal to m_width would land on the first pixel of the next row instead
    // of being dropped.
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
        m_pixels[index(x, y)] = colour;
    }
}

void Canvas::fillRect(int left, int top, int width, int height, std::uint32_t colour)
{
    // The far edge is computed from the unclamped start, so a rectangle with left -3 and width 5
    // paints columns 0 and 1 only.
    for (int y = std::max(top, 0); y < std::min(top + height, m_height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, m_width); ++x) {
            m_pixels[index(x, y)] = colour;
        }
    }
}

void Canvas::fillRoundedRect(int left, int top, int width, int height, int radius, std::uint32_t colour)
{
    // Limiting the radius to half the shorter side keeps the corner squares from overlapping.
    // Radius 0 makes both distances 0 everywhere, which gives a plain rectangle.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The distance into the corner square, measured from the corner circle's centre.
            const double dx = x < radius ? radius - x - 0.5 : x >= width - radius ? x - (width - radius) + 0.5 : 0;
            const double dy = y < radius ? radius - y - 0.5 : y >= height - radius ? y - (height - radius) + 0.5 : 0;
            // With radius 4, pixel (0, 0) has dx = dy = 3.5 and 24.5 > 16 leaves it out, while (0,
            // 3) gives 12.25 + 0.25 = 12.5 and is drawn.
            if (dx * dx + dy * dy <= double(radius) * radius) {
                set(left + x, top + y, colour);
            }
        }
    }
}

void Canvas::fillEllipse(int left, int top, int width, int height, std::uint32_t colour)
{
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half moves the test to the pixel's centre, which keeps the shape symmetric. In a
            // 4 by 4 box the corner gives 0.5625 twice, 1.125, and stays out; its neighbour gives
            // 0.625 and is drawn.
            const double dx = (x + 0.5 - rx) / rx;
            const double dy = (y + 0.5 - ry) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                set(left + x, top + y, colour);
            }
        }
    }
}

void Canvas::fillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, std::uint32_t colour)
{
    // Twice the signed area of the triangle a, b, p: the sign tells the side of the line a-b on
    // which p lies, and 0 means on the line.
    const auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const double area = edge(x0, y0, x1, y1, x2, y2);
    // Corners on one line must stop here: with area 0 all three products below would be 0 and the
    // whole bounding box would be filled.
    if (area == 0) {
        return;
    }
    const int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
    const int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    const int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
    const int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            // Inside when on the same side of all three edges as the triangle's area.
            const double a = edge(x1, y1, x2, y2, x, y) * area;
            const double b = edge(x2, y2, x0, y0, x, y) * area;
            const double c = edge(x0, y0, x1, y1, x, y) * area;
            // Multiplying by the area makes the corners' winding order irrelevant, and >= includes
            // the edges. For (0,0), (4,0), (0,4) the area value is 16; (2,2) gives a = 0 and is
            // drawn, (3,3) gives a = -128 and is not.
            if (a >= 0 && b >= 0 && c >= 0) {
                set(x, y, colour);
            }
        }
    }
}

void Canvas::frameRect(int left, int top, int width, int height, int thickness, std::uint32_t colour)
{
    fillRect(left, top, width, thickness, colour);
    fillRect(left, top + height - thickness, width, thickness, colour);
    fillRect(left, top, thickness, height, colour);
    fillRect(left + width - thickness, top, thickness, height, colour);
}

void Canvas::drawLine(double x0, double y0, double x1, double y1, double thickness, std::uint32_t colour)
{
    const double reach = thickness / 2;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - reach));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + reach));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - reach));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + reach));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            // The nearest point of the segment to the pixel's centre.
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Clamping t to the end points gives the line round ends; equal end points would
            // divide by zero, so they take t = 0 and draw a dot.
            const double t = length2 == 0 ? 0 : std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
            const double ex = px - (x0 + t * dx);
            const double ey = py - (y0 + t * dy);
            // Whole coordinates lie between pixel centres here, unlike in fillTriangle: a
            // horizontal line of thickness 1 at y = 3 reaches rows 2 and 3, at y = 3.5 row 3
            // alone.
            if (ex * ex + ey * ey <= reach * reach) {
                set(x, y, colour);
            }
        }
    }
}

void Canvas::patternChecks(int size, std::uint32_t colour)
{
    // A size below 1 would divide by zero.
    size = std::max(size, 1);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if ((x / size + y / size) % 2 == 0) {
                m_pixels[index(x, y)] = colour;
            }
        }
    }
}

void Canvas::patternStripes(int period, int thickness, char direction, std::uint32_t colour)
{
    period = std::max(period, 1);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Any direction other than 'h' and 'v' is diagonal: x + y is constant along lines
            // rising to the right.
            const int along = direction == 'h' ? y : direction == 'v' ? x : x + y;
            if (along % period < thickness) {
                m_pixels[index(x, y)] = colour;
            }
        }
    }
}

void Canvas::patternNoise(int perMille, std::uint32_t seed, std::uint32_t colour)
{
    // A fixed linear congruential generator: the same pixels on every host and library.
    std::uint32_t state = seed * 2654435761U + 1;
    for (std::uint32_t& pixel : m_pixels) {
        state = state * 1664525U + 1013904223U;
        // The high half of the state is used because the low bits of such a generator repeat after
        // short periods.
        if (static_cast<int>((state >> 16) % 1000) < perMille) {
            pixel = colour;
        }
    }
}

int Canvas::textWidth(const RenderedFont& font, const std::string& text)
{
    if (font.pages.empty()) {
        return 0;
    }
    const FontPage& page = font.pages.front();
    int width = 0;
    for (const char c : text) {
        // Plain char may be signed, so without the cast codes from 128 up could turn into huge
        // values and miss the page.
        const unsigned code = static_cast<unsigned char>(c);
        if (code >= page.first && code <= page.last) {
            width += page.offsets[code - page.first + 1] - page.offsets[code - page.first];
        }
    }
    return width;
}

void Canvas::drawText(const RenderedFont& font, const std::string& text, int left, int top, std::uint32_t colour)
{
    if (font.pages.empty()) {
        return;
    }
    const FontPage& page = font.pages.front();
    int pen = left;
    for (const char c : text) {
        const unsigned code = static_cast<unsigned char>(c);
        if (code < page.first || code > page.last) {
            continue;
        }
        const int start = page.offsets[code - page.first];
        const int cell = page.offsets[code - page.first + 1] - start;
        for (int y = 0; y < font.height; ++y) {
            const std::uint8_t* row = page.strip.data() + static_cast<std::size_t>(y) * page.bytesPerRow;
            for (int x = 0; x < cell; ++x) {
                const int bit = start + x;
                // Bit 11 of a row is byte 1, mask 0x10. Clear bits are skipped, so the background
                // shows through.
                if ((row[bit / 8] & (0x80 >> (bit % 8))) != 0) {
                    set(pen + x, top + y, colour);
                }
            }
        }
        pen += cell;
    }
}

} // namespace uires
