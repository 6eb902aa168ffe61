#include "gui_kit/testsupport/GkTextAudit.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_set>

namespace gktest {

namespace {

double linear(std::uint32_t channel)
{
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rgb)
{
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

std::string rgbText(std::uint32_t rgb)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u,%u,%u", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return buffer;
}

} // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ContrastBar(int fontHeight)
{
    // Large text (18 points, some 24 pixel rows) may have 3:1. The touch screen's fonts are 11 to
    // 16 rows high, bold included, all of them normal text.
    return fontHeight >= 24 ? 3.0 : 4.5;
}

struct TextNotingScreen::Noted {
    std::string text;
    GkPosition topLeft;
    int fontHeight = 0;
    bool cut = false;
    // What its thing may show; whether the thing is an inactive control.
    GkRectangle clip;
    bool inactive = false;
    // Glyph pixels (y * width + x), the colour under each before the text, the colour it got.
    std::vector<std::int32_t> pixels;
    std::vector<std::uint32_t> under;
    std::vector<std::uint32_t> ink;
    // Glyph pixels that no later text took over.
    std::size_t live = 0;
};

TextNotingScreen::InactiveTest TextNotingScreen::s_inactive = nullptr;

TextNotingScreen::TextNotingScreen(const GkRectangle& screen)
    : L32Screen(screen), m_owner(static_cast<std::size_t>(Width()) * Height(), -1),
      m_drawnOver(static_cast<std::size_t>(Width()) * Height(), 0)
{
}

TextNotingScreen::~TextNotingScreen() = default;

std::vector<std::int32_t> TextNotingScreen::GlyphPixels(GkPosition topLeft, const char* text, const GkFont* font,
                                                        std::int16_t count, const GkRectangle& area, bool fills,
                                                        std::uint32_t fill)
{
    std::vector<std::int32_t> glyphs;
    std::uint32_t* const* rows = DrawingRows();
    GkRectangle box = area & SurfaceArea();
    if (rows == nullptr || box.IsEmpty()) {
        return glyphs;
    }
    // Draws the text in a colour that the area does not hold, notes where it went, and puts the
    // area back as it was.
    std::vector<std::uint32_t> saved;
    std::unordered_set<std::uint32_t> present{fill};
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            saved.push_back(rows[y][x]);
            present.insert(rows[y][x]);
        }
    }
    std::uint32_t probe = 0x00010203;
    while (present.count(probe) != 0) {
        probe = (probe + 0x00050709) & 0x00FFFFFF;
    }
    L32Screen::DrawTextView(topLeft, text, GkDrawColor(probe, fill, fills ? GkDrawColor::kFill : 0), font, count, box);
    std::size_t k = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (rows[y][x] == probe) {
                glyphs.push_back(y * Width() + x);
            }
            rows[y][x] = saved[k++];
        }
    }
    return glyphs;
}

void TextNotingScreen::DrawText(const GkThing* thing, GkPosition topLeft, const char* text, const GkDrawColor& colour,
                                const GkFont* font, std::int16_t count)
{
    m_pendingCut = false;
    if (thing != nullptr && text != nullptr && font != nullptr && !DrawingIntoBitmap()) {
        // The whole text's glyphs against what its thing may show.
        const int width = TextWidth(text, font, count);
        const GkRectangle whole(topLeft.x, topLeft.y, static_cast<std::int16_t>(topLeft.x + width - 1),
                                static_cast<std::int16_t>(topLeft.y + font->height - 1));
        const GkRectangle& clip = thing->ClipRect();
        m_pendingClip = clip;
        m_pendingInactive = s_inactive != nullptr && s_inactive(thing);
        for (const std::int32_t pixel : GlyphPixels(topLeft, text, font, count, whole, false, 0)) {
            if (!clip.Contains(static_cast<std::int16_t>(pixel % Width()),
                               static_cast<std::int16_t>(pixel / Width()))) {
                m_pendingCut = true;
                break;
            }
        }
    }
    L32Screen::DrawText(thing, topLeft, text, colour, font, count);
    m_pendingCut = false;
    m_pendingClip = GkRectangle(0, 0, -1, -1);
    m_pendingInactive = false;
}

void TextNotingScreen::DrawTextView(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                                    std::int16_t count, const GkRectangle& view)
{
    std::uint32_t* const* rows = DrawingRows();
    if (text == nullptr || font == nullptr || rows == nullptr || DrawingIntoBitmap()) {
        L32Screen::DrawTextView(topLeft, text, colour, font, count, view);
        return;
    }
    const bool fills = (colour.flags & GkDrawColor::kFill) != 0;
    Noted noted;
    noted.text = text;
    noted.topLeft = topLeft;
    noted.fontHeight = font->height;
    noted.cut = m_pendingCut;
    noted.clip = m_pendingClip;
    noted.inactive = m_pendingInactive;
    noted.pixels = GlyphPixels(topLeft, text, font, count, view, fills, colour.fill);
    for (const std::int32_t pixel : noted.pixels) {
        noted.under.push_back(fills ? colour.fill & 0x00FFFFFF : rows[pixel / Width()][pixel % Width()] & 0x00FFFFFF);
    }
    NoteDrawingOver(view, [&] { L32Screen::DrawTextView(topLeft, text, colour, font, count, view); });
    if (noted.pixels.empty()) {
        return;
    }
    const auto index = static_cast<std::int32_t>(m_noted.size());
    for (const std::int32_t pixel : noted.pixels) {
        noted.ink.push_back(rows[pixel / Width()][pixel % Width()] & 0x00FFFFFF);
        std::int32_t& owner = m_owner[static_cast<std::size_t>(pixel)];
        if (owner >= 0 && --m_noted[static_cast<std::size_t>(owner)].live == 0) {
            Forget(owner);
        }
        owner = index;
        m_drawnOver[static_cast<std::size_t>(pixel)] = 0;
    }
    noted.live = noted.pixels.size();
    m_noted.push_back(std::move(noted));
}

void TextNotingScreen::HorizontalLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint32_t colour,
                                      std::int16_t rows)
{
    const GkRectangle area(x1, y, x2, static_cast<std::int16_t>(y + rows - 1));
    NoteDrawingOver(area, [&] { L32Screen::HorizontalLine(x1, x2, y, colour, rows); });
}

void TextNotingScreen::VerticalLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint32_t colour,
                                    std::int16_t columns)
{
    const GkRectangle area(x, y1, static_cast<std::int16_t>(x + columns - 1), y2);
    NoteDrawingOver(area, [&] { L32Screen::VerticalLine(y1, y2, x, colour, columns); });
}

void TextNotingScreen::LineView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                const GkRectangle& view, GkDrawColor colour, std::int16_t width)
{
    NoteDrawingOver(view, [&] { L32Screen::LineView(x1, y1, x2, y2, view, colour, width); });
}

void TextNotingScreen::BitmapView(GkPosition topLeft, const GkBitmap* bitmap, const GkRectangle& view)
{
    NoteDrawingOver(view, [&] { L32Screen::BitmapView(topLeft, bitmap, view); });
}

void TextNotingScreen::BitmapFill(const GkThing* thing, const GkRectangle& rect, const GkBitmap* bitmap)
{
    const GkRectangle area = thing != nullptr ? thing->ClipRect() & rect : rect;
    NoteDrawingOver(area, [&] { L32Screen::BitmapFill(thing, rect, bitmap); });
}

template <typename Drawing>
void TextNotingScreen::NoteDrawingOver(const GkRectangle& area, const Drawing& draw)
{
    std::uint32_t* const* rows = DrawingRows();
    const GkRectangle box = area & SurfaceArea();
    if (m_noting || rows == nullptr || DrawingIntoBitmap() || box.IsEmpty()) {
        draw();
        return;
    }
    const std::int32_t width = Width();
    const auto at = [&](std::int32_t pixel) -> std::uint32_t& { return rows[pixel / width][pixel % width]; };
    std::vector<std::int32_t> glyphs;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const std::int32_t pixel = y * width + x;
            if (m_owner[static_cast<std::size_t>(pixel)] >= 0 && m_drawnOver[static_cast<std::size_t>(pixel)] == 0) {
                glyphs.push_back(pixel);
            }
        }
    }
    if (glyphs.empty()) {
        draw();
        return;
    }
    std::vector<std::uint32_t> before;
    before.reserve(glyphs.size());
    for (const std::int32_t pixel : glyphs) {
        before.push_back(at(pixel));
    }
    m_noting = true;
    draw();
    std::vector<std::int32_t> kept;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        if (at(glyphs[k]) != before[k]) {
            m_drawnOver[static_cast<std::size_t>(glyphs[k])] = 1;
        } else {
            kept.push_back(glyphs[k]);
        }
    }
    if (!kept.empty()) {
        // Which of the glyph pixels that kept their colour it drew on: the drawing runs once more
        // with those pixels in a colour that the area does not hold, and the area is put back.
        std::vector<std::uint32_t> saved;
        std::unordered_set<std::uint32_t> present;
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                saved.push_back(rows[y][x]);
                present.insert(rows[y][x] & 0x00FFFFFF);
            }
        }
        std::uint32_t probe = 0x00010203;
        while (present.count(probe) != 0) {
            probe = (probe + 0x00050709) & 0x00FFFFFF;
        }
        for (const std::int32_t pixel : kept) {
            at(pixel) = probe;
        }
        draw();
        for (const std::int32_t pixel : kept) {
            if (at(pixel) != probe) {
                m_drawnOver[static_cast<std::size_t>(pixel)] = 1;
            }
        }
        std::size_t k = 0;
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                rows[y][x] = saved[k++];
            }
        }
    }
    m_noting = false;
}

void TextNotingScreen::Forget(std::int32_t index)
{
    Noted& gone = m_noted[static_cast<std::size_t>(index)];
    gone.pixels = {};
    gone.under = {};
    gone.ink = {};
    gone.text = {};
}

std::vector<TextDefect> TextNotingScreen::Audit(const Picture& shown) const
{
    std::vector<TextDefect> defects;
    if (shown.width != Width() || shown.height != Height()) {
        return defects;
    }
    for (std::size_t n = 0; n < m_noted.size(); ++n) {
        const Noted& noted = m_noted[n];
        if (noted.live == 0) {
            continue;
        }
        std::size_t intact = 0;
        std::size_t mine = 0;
        std::vector<std::uint32_t> under;
        std::map<std::uint32_t, std::size_t> inks;
        for (std::size_t k = 0; k < noted.pixels.size(); ++k) {
            const std::int32_t pixel = noted.pixels[k];
            if (m_owner[static_cast<std::size_t>(pixel)] != static_cast<std::int32_t>(n)) {
                continue;
            }
            ++mine;
            if (m_drawnOver[static_cast<std::size_t>(pixel)] == 0 &&
                shown.pixels[static_cast<std::size_t>(pixel)] == noted.ink[k]) {
                ++intact;
                under.push_back(noted.under[k]);
                ++inks[noted.ink[k]];
            }
        }
        // Gone as a whole (a fill or picture over the whole text): what is shown is no longer it.
        if (intact * 5 < mine) {
            continue;
        }
        TextDefect base{noted.topLeft.x, noted.topLeft.y, noted.text, {}};
        if (noted.cut) {
            base.what = "cut off by its widget at " + std::to_string(noted.clip.left) + "," +
                        std::to_string(noted.clip.top) + " to " + std::to_string(noted.clip.right) + "," +
                        std::to_string(noted.clip.bottom);
            defects.push_back(base);
        }
        const std::size_t changed = mine - intact;
        if (changed >= std::max<std::size_t>(2, mine / 50)) {
            base.what = "covered by a later drawing (" + std::to_string(changed) + " of " + std::to_string(mine) +
                        " glyph pixels)";
            defects.push_back(base);
        }
        std::sort(under.begin(), under.end(),
                  [](std::uint32_t a, std::uint32_t b) { return luminance(a) < luminance(b); });
        const std::uint32_t ground = under[under.size() / 2];
        const std::uint32_t ink = std::max_element(inks.begin(), inks.end(), [](const auto& a, const auto& b) {
                                      return a.second < b.second;
                                  })->first;
        const double ratio = ContrastRatio(ink, ground);
        if (!noted.inactive && ratio < ContrastBar(noted.fontHeight)) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "contrast %.1f:1 (%s on %s)", ratio, rgbText(ink).c_str(),
                          rgbText(ground).c_str());
            base.what = buffer;
            defects.push_back(base);
        }
    }
    return defects;
}

} // namespace gktest

// NOTE 1: a text that a later drawing puts over in the text's own colour (a white picture over
// white digits, a card of another screen over the last one's label) shows the same pixels as
// before, and by its pixels alone it would still count as shown: its old colour and ground would
// be judged, or its rest counted as covered. The primitives therefore note the glyph pixels they
// draw on. A pixel whose colour changed was drawn on; for those that kept it, the drawing runs
// a second time over a copy of the area in which they have a colour that it does not hold, and
// the area is put back, so that what the screen shows is what one run draws, mixed colours
// included.
