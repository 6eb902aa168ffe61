#pragma once
// A picture being drawn: rows of 0xRRGGBB pixels, with the shapes the picture recipes name and
// text in a font rendered by FontPages. Drawing outside the canvas is clipped.
#include "tools/ui_resources/FontPages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uires {

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t colour);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t pixel(int x, int y) const { return m_pixels[index(x, y)]; }
    void set(int x, int y, std::uint32_t colour);
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

    void fillRect(int left, int top, int width, int height, std::uint32_t colour);
    // A rectangle whose corners are quarter circles of `radius`.
    void fillRoundedRect(int left, int top, int width, int height, int radius, std::uint32_t colour);
    // The circle (or ellipse) inside the box.
    void fillEllipse(int left, int top, int width, int height, std::uint32_t colour);
    // The triangle of three corners, points at pixel centres.
    void fillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, std::uint32_t colour);
    // A frame `thickness` pixels wide just inside the rectangle.
    void frameRect(int left, int top, int width, int height, int thickness, std::uint32_t colour);
    // The pixels whose centres lie within thickness / 2 of the segment between the points.
    void drawLine(double x0, double y0, double x1, double y1, double thickness, std::uint32_t colour);

    // Patterns over the whole canvas, drawn in one colour over what is there.
    // Every other square of `size` pixels, the top left one included.
    void patternChecks(int size, std::uint32_t colour);
    // Lines `thickness` wide every `period` pixels: 'h' horizontal, 'v' vertical, 'd' diagonal.
    void patternStripes(int period, int thickness, char direction, std::uint32_t colour);
    // Scattered pixels, about `perMille` of every thousand, the same for the same seed.
    void patternNoise(int perMille, std::uint32_t seed, std::uint32_t colour);

    // The width in pixels of the text in the font's first page (codes outside it take none).
    static int textWidth(const RenderedFont& font, const std::string& text);
    // Draws the text with its top row at `top`, starting at `left`.
    void drawText(const RenderedFont& font, const std::string& text, int left, int top, std::uint32_t colour);

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace uires
