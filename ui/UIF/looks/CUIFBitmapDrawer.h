#pragma once
// Pixel effects in place on 32-bit pixels (0x00RRGGBB): all pixels of a kit bitmap, or a
// rectangle of the screen's drawing rows cut to the screen. Screens decorate what they have just
// drawn with it (bevel, blended outline with a drop shadow, blur, colour replacement, edge
// marking, lines); drawInto composes one kit bitmap into another.
// Thread: UI thread only. The row table and the blur's two working lines are static, one set for
// the drawers over bitmaps and one for those over the screen: one drawer of a kind at a time,
// at most 1000 rows and 1000 columns. A drawer owns nothing; the bitmap or screen outlives it.
#include "gui_kit/core/GkRectangle.h"

#include <cstdint>

struct GkBitmap;
class GkScreen;

namespace UIF {

class CUIFBitmapDrawer {
public:
    // The rows and columns that the static tables hold.
    static constexpr std::int16_t kMaxSide = 1000;
    static constexpr std::uint32_t kWhite = 0x00FFFFFF;

    // All pixels of the bitmap, which must hold 32 bits per pixel. A null bitmap, or one of more
    // than 1000 rows or columns, is a fatal assertion.
    explicit CUIFBitmapDrawer(GkBitmap* bitmap);
    // The rectangle cut to the screen; the drawer's (0, 0) is the area's top-left pixel. A null
    // screen, or an area of more than 1000 rows or columns, is a fatal assertion.
    CUIFBitmapDrawer(GkScreen* screen, const GkRectangle& rect);
    virtual ~CUIFBitmapDrawer();

    CUIFBitmapDrawer(const CUIFBitmapDrawer&) = delete;
    CUIFBitmapDrawer& operator=(const CUIFBitmapDrawer&) = delete;

    // Both 0 when the drawer covers no pixels (no pixel data, an area that misses the screen).
    std::int16_t width() const { return m_width; }
    std::int16_t height() const { return m_height; }

    // Each inner pixel becomes (up + down + left + right + 4 x itself) / 8 per channel, from the
    // values before the blur; the one-pixel border stays.
    void blur();
    // A ring of the ring colour around the key-coloured pixels and a drop-shadow pixel two
    // steps right and down; colours with a top byte other than 0 are blended over the pixel.
    void drawOutline(std::uint32_t key, std::uint32_t ring, std::uint32_t shadow);
    // Both end points included; only the pixels inside the area are written.
    void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint32_t colour);
    // Exact 32-bit matches only.
    void replaceColor(std::uint32_t from, std::uint32_t to);
    // The pixels above and left of each key pixel become colour unless they are key or keep.
    void markEdgesTopLeft(std::uint32_t key, std::uint32_t keep, std::uint32_t colour);
    // The same with every non-white pixel as key and only white neighbours changed.
    void markEdgesTopLeft(std::uint32_t colour);
    void markEdgesTopLeft(std::uint32_t key1, std::uint32_t key2, std::uint32_t keep1, std::uint32_t keep2,
                          std::uint32_t colour);
    // The mirror images: the pixels right of and below each key pixel.
    void markEdgesBottomRight(std::uint32_t key, std::uint32_t keep, std::uint32_t colour);
    void markEdgesBottomRight(std::uint32_t colour);
    void markEdgesBottomRight(std::uint32_t key1, std::uint32_t key2, std::uint32_t keep1, std::uint32_t keep2,
                              std::uint32_t colour);
    // Around the key shapes: light above and left, dark right and below; neither over a key or
    // kept colour.
    void bevel(std::uint32_t key1, std::uint32_t key2, std::uint32_t keep1, std::uint32_t keep2, std::uint32_t light,
               std::uint32_t dark);

    // Draws the source into the target with its top-left corner at (x, y) through the published
    // screen, cut to the target; the source's transparent pixels leave the target unchanged.
    static void drawInto(GkBitmap* target, std::int16_t x, std::int16_t y, const GkBitmap* source);

private:
    std::uint32_t* m_previousLine;
    std::uint32_t* m_currentLine;
    std::int16_t m_height = 0;
    std::uint32_t** m_rows;
    std::int16_t m_width = 0;
};

} // namespace UIF
