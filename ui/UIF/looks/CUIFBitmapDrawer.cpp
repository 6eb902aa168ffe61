#include "ui/UIF/looks/CUIFBitmapDrawer.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "gui_kit/screen/L32Screen.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// One set of static tables: the row table and the blur's two working lines.
struct UifDrawerStorage {
    std::uint32_t* rows[UIF::CUIFBitmapDrawer::kMaxSide];
    std::uint32_t lines[2][UIF::CUIFBitmapDrawer::kMaxSide];
};

// The drawers over bitmaps and those over the screen each have their own set, so that one of
// each can be used side by side.
UifDrawerStorage uifDrawerBitmapSet;
UifDrawerStorage uifDrawerScreenSet;

// The colour over the pixel: with a top byte t of 0 the colour itself, otherwise each channel
// t / 255 of the pixel and (255 - t) / 255 of the colour, each product rounded down, top byte 0.
std::uint32_t uifDrawerApply(std::uint32_t pixel, std::uint32_t colour)
{
    const std::uint32_t kept = colour >> 24;
    if (kept == 0) {
        return colour;
    }
    const std::uint8_t* product = L32Screen::ProductTable();
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t p = (pixel >> shift) & 0xFF;
        const std::uint32_t c = (colour >> shift) & 0xFF;
        result |= (product[p * 256 + kept] + product[c * 256 + (255 - kept)]) << shift;
    }
    return result;
}

// The edge marking of both directions: each pixel the key test accepts gives its two neighbours
// (at -step or +step in x and in y) the colour where the change test allows. The scan runs
// towards the key pixels' neighbours last, so marks never spread.
template <class IsKey, class MayChange>
void uifDrawerMarkEdges(std::uint32_t** rows, int width, int height, bool topLeft, IsKey isKey, MayChange mayChange,
                        std::uint32_t colour)
{
    auto mark = [&](std::uint32_t& pixel) {
        if (mayChange(pixel)) {
            pixel = colour;
        }
    };
    if (topLeft) {
        for (int y = 1; y < height; ++y) {
            for (int x = 1; x < width; ++x) {
                if (isKey(rows[y][x])) {
                    mark(rows[y - 1][x]);
                    mark(rows[y][x - 1]);
                }
            }
        }
        return;
    }
    for (int y = height - 2; y >= 0; --y) {
        for (int x = width - 2; x >= 0; --x) {
            if (isKey(rows[y][x])) {
                mark(rows[y][x + 1]);
                mark(rows[y + 1][x]);
            }
        }
    }
}

} // namespace

namespace UIF {

CUIFBitmapDrawer::CUIFBitmapDrawer(GkBitmap* bitmap)
    : m_previousLine(uifDrawerBitmapSet.lines[0]), m_currentLine(uifDrawerBitmapSet.lines[1]),
      m_rows(uifDrawerBitmapSet.rows)
{
    TCSI_ASSERT_AT(bitmap != nullptr, 30);
    // Compared before they become 16-bit signed values, which a width above 32767 would wrap.
    TCSI_ASSERT_AT(bitmap->height <= kMaxSide, 35);
    TCSI_ASSERT_AT(bitmap->width <= kMaxSide, 36);
    m_width = static_cast<std::int16_t>(bitmap->width);
    m_height = static_cast<std::int16_t>(bitmap->height);
    if (m_width != 0 && m_height != 0 && bitmap->data != nullptr && bitmap->bitsPerPixel == 32) {
        std::uint32_t* pixels = static_cast<std::uint32_t*>(bitmap->data);
        for (int y = 0; y < m_height; ++y) {
            m_rows[y] = pixels + static_cast<std::size_t>(y) * m_width;
        }
    } else {
        // See NOTE 1.
        m_width = 0;
        m_height = 0;
    }
}

CUIFBitmapDrawer::CUIFBitmapDrawer(GkScreen* screen, const GkRectangle& rect)
    : m_previousLine(uifDrawerScreenSet.lines[0]), m_currentLine(uifDrawerScreenSet.lines[1]),
      m_rows(uifDrawerScreenSet.rows)
{
    TCSI_ASSERT_AT(screen != nullptr, 62);
    const GkRectangle area = GkRectangle(0, 0, static_cast<std::int16_t>(screen->Width() - 1),
                                         static_cast<std::int16_t>(screen->Height() - 1)) &
                             rect;
    // Counted in full range: the sides of an area that misses the screen far off would wrap in
    // 16 bits.
    const int height = area.bottom - area.top + 1;
    const int width = area.right - area.left + 1;
    TCSI_ASSERT_AT(height <= kMaxSide, 74);
    TCSI_ASSERT_AT(width <= kMaxSide, 75);
    std::uint32_t* const* drawingRows = screen->DrawingRows();
    if (width > 0 && height > 0 && drawingRows != nullptr) {
        m_width = static_cast<std::int16_t>(width);
        m_height = static_cast<std::int16_t>(height);
        for (int y = 0; y < m_height; ++y) {
            m_rows[y] = drawingRows[area.top + y] + area.left;
        }
    } else {
        // See NOTE 1.
        m_width = 0;
        m_height = 0;
    }
}

CUIFBitmapDrawer::~CUIFBitmapDrawer() = default;

void CUIFBitmapDrawer::blur()
{
    if (m_height < 3 || m_width < 3) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * sizeof(std::uint32_t);
    std::memcpy(m_previousLine, m_rows[0], rowBytes);
    for (int y = 1; y <= m_height - 2; ++y) {
        std::memcpy(m_currentLine, m_rows[y], rowBytes);
        const std::uint32_t* below = m_rows[y + 1];
        std::uint32_t* row = m_rows[y];
        for (int x = 1; x <= m_width - 2; ++x) {
            std::uint32_t result = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                auto channel = [shift](std::uint32_t pixel) { return (pixel >> shift) & 0xFF; };
                const std::uint32_t sum = channel(m_currentLine[x - 1]) + channel(m_currentLine[x + 1]) +
                                          channel(m_previousLine[x]) + channel(below[x]) +
                                          4 * channel(m_currentLine[x]);
                result |= (sum >> 3) << shift;
            }
            row[x] = result;
        }
        std::swap(m_previousLine, m_currentLine);
    }
}

void CUIFBitmapDrawer::drawOutline(std::uint32_t key, std::uint32_t ring, std::uint32_t shadow)
{
    auto paint = [key](std::uint32_t& pixel, std::uint32_t colour) {
        if (pixel != key) {
            pixel = uifDrawerApply(pixel, colour);
        }
    };
    for (int y = 1; y <= m_height - 3; ++y) {
        for (int x = 1; x <= m_width - 3; ++x) {
            if (m_rows[y][x] != key) {
                continue;
            }
            paint(m_rows[y - 1][x - 1], ring);
            paint(m_rows[y - 1][x], ring);
            paint(m_rows[y - 1][x + 1], ring);
            paint(m_rows[y][x - 1], ring);
            paint(m_rows[y][x + 1], ring);
            paint(m_rows[y + 1][x - 1], ring);
            paint(m_rows[y + 1][x], ring);
            paint(m_rows[y + 1][x + 1], ring);
            paint(m_rows[y + 2][x + 2], shadow);
        }
    }
}

void CUIFBitmapDrawer::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::uint32_t colour)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const bool alongY = std::abs(dy) > std::abs(dx);
    const int major = alongY ? dy : dx;
    const int minor = alongY ? dx : dy;
    const int majorStart = alongY ? y1 : x1;
    const int majorLimit = alongY ? m_height : m_width;
    const int minorLimit = alongY ? m_width : m_height;
    // 16.16 fixed point; 64 bits, as a delta of up to 65535 times 65536 needs more than 31.
    const std::int64_t slope = major == 0 ? 0 : std::int64_t{minor} * 65536 / major;
    std::int64_t minorValue = std::int64_t{alongY ? x1 : y1} * 65536 + 32768;
    const bool inside =
        x1 >= 0 && x1 < m_width && y1 >= 0 && y1 < m_height && x2 >= 0 && x2 < m_width && y2 >= 0 && y2 < m_height;
    const int step = major > 0 ? 1 : -1;
    const std::int64_t minorStep = major > 0 ? slope : -slope;
    for (int at = majorStart, end = majorStart + major + step; at != end; at += step) {
        const int pixelMinor = static_cast<int>(minorValue >> 16);
        if (inside || (at >= 0 && at < majorLimit && minorValue >= 0 && pixelMinor < minorLimit)) {
            if (alongY) {
                m_rows[at][pixelMinor] = colour;
            } else {
                m_rows[pixelMinor][at] = colour;
            }
        }
        minorValue += minorStep;
    }
}

void CUIFBitmapDrawer::replaceColor(std::uint32_t from, std::uint32_t to)
{
    for (int y = 0; y < m_height; ++y) {
        std::uint32_t* row = m_rows[y];
        for (int x = 0; x < m_width; ++x) {
            if (row[x] == from) {
                row[x] = to;
            }
        }
    }
}

void CUIFBitmapDrawer::markEdgesTopLeft(std::uint32_t key, std::uint32_t keep, std::uint32_t colour)
{
    uifDrawerMarkEdges(
        m_rows, m_width, m_height, true, [key](std::uint32_t p) { return p == key; },
        [key, keep](std::uint32_t p) { return p != key && p != keep; }, colour);
}

void CUIFBitmapDrawer::markEdgesTopLeft(std::uint32_t colour)
{
    uifDrawerMarkEdges(
        m_rows, m_width, m_height, true, [](std::uint32_t p) { return p != kWhite; },
        [](std::uint32_t p) { return p == kWhite; }, colour);
}

void CUIFBitmapDrawer::markEdgesTopLeft(std::uint32_t key1, std::uint32_t key2, std::uint32_t keep1,
                                        std::uint32_t keep2, std::uint32_t colour)
{
    uifDrawerMarkEdges(
        m_rows, m_width, m_height, true, [key1, key2](std::uint32_t p) { return p == key1 || p == key2; },
        [=](std::uint32_t p) { return p != key1 && p != key2 && p != keep1 && p != keep2; }, colour);
}

void CUIFBitmapDrawer::markEdgesBottomRight(std::uint32_t key, std::uint32_t keep, std::uint32_t colour)
{
    uifDrawerMarkEdges(
        m_rows, m_width, m_height, false, [key](std::uint32_t p) { return p == key; },
        [key, keep](std::uint32_t p) { return p != key && p != keep; }, colour);
}

void CUIFBitmapDrawer::markEdgesBottomRight(std::uint32_t colour)
{
    uifDrawerMarkEdges(
        m_rows, m_width, m_height, false, [](std::uint32_t p) { return p != kWhite; },
        [](std::uint32_t p) { return p == kWhite; }, colour);
}

void CUIFBitmapDrawer::markEdgesBottomRight(std::uint32_t key1, std::uint32_t key2, std::uint32_t keep1,
                                            std::uint32_t keep2, std::uint32_t colour)
{
    uifDrawerMarkEdges(
        m_rows, m_width, m_height, false, [key1, key2](std::uint32_t p) { return p == key1 || p == key2; },
        [=](std::uint32_t p) { return p != key1 && p != key2 && p != keep1 && p != keep2; }, colour);
}

void CUIFBitmapDrawer::bevel(std::uint32_t key1, std::uint32_t key2, std::uint32_t keep1, std::uint32_t keep2,
                             std::uint32_t light, std::uint32_t dark)
{
    auto paint = [=](std::uint32_t& pixel, std::uint32_t colour) {
        if (pixel != key1 && pixel != key2 && pixel != keep1 && pixel != keep2) {
            pixel = colour;
        }
    };
    for (int y = m_height - 2; y >= 1; --y) {
        for (int x = 1; x <= m_width - 2; ++x) {
            const std::uint32_t pixel = m_rows[y][x];
            if (pixel != key1 && pixel != key2) {
                continue;
            }
            paint(m_rows[y][x + 1], dark);
            paint(m_rows[y + 1][x], dark);
            paint(m_rows[y - 1][x], light);
            paint(m_rows[y][x - 1], light);
        }
    }
}

void CUIFBitmapDrawer::drawInto(GkBitmap* target, std::int16_t x, std::int16_t y, const GkBitmap* source)
{
    GkScreen* screen = GkThing::GetScreen();
    if (screen == nullptr || target == nullptr || source == nullptr) {
        return;
    }
    // The screen clips what it draws into a bitmap to the bitmap alone; the thing only carries
    // the drawing.
    const GkRectangle whole(0, 0, static_cast<std::int16_t>(target->width - 1),
                            static_cast<std::int16_t>(target->height - 1));
    GkThing thing(whole, 0, GkThing::kFrameNone);
    screen->BeginDraw(&thing, target);
    screen->Bitmap(&thing, GkPosition(x, y), source, false);
    screen->EndDraw(target);
}

} // namespace UIF

// NOTE 1: a bitmap without pixel data or with pixels of other than 32 bits (a palette bitmap's
// rows are a quarter as long: 32-bit rows over them would run far past its data), an area that
// misses the screen, and a screen without a frame buffer leave the row table unfilled; the drawer then counts no rows and no columns, so
// that no operation reaches into the table, whatever an earlier drawer left in it (a bitmap
// without pixels still names its width and height).
