#include "gui_kit/screen/L32Screen.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkLineSteps.h"
#include "gui_kit/screen/GkTextSteps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

std::int16_t surfaceCoordinate(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// mix[x * 256 + y] = x * y / 255: every transparency mix is two look-ups per channel.
const std::uint8_t* mixTable()
{
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> entries{};
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                entries[static_cast<std::size_t>(x * 256 + y)] = static_cast<std::uint8_t>(x * y / 255);
            }
        }
        return entries;
    }();
    return table.data();
}

// Each channel becomes mix[old][oldWeight] + mix[new][255 - oldWeight], the low byte of the sum.
std::uint32_t mixChannels(std::uint32_t old, std::uint32_t colour, std::uint32_t oldWeight)
{
    const std::uint8_t* mix = mixTable();
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t o = (old >> shift) & 0xFF;
        const std::uint32_t n = (colour >> shift) & 0xFF;
        const std::uint32_t sum = mix[o * 256 + oldWeight] + mix[n * 256 + (255 - oldWeight)];
        result |= (sum & 0xFF) << shift;
    }
    return result;
}

// A line, fill or text colour over a pixel: its top byte is a transparency level.
std::uint32_t mixTransparent(std::uint32_t old, std::uint32_t colour)
{
    const std::uint32_t transparency = colour >> 24;
    return transparency == 0 ? colour : mixChannels(old, colour, transparency);
}

// A bitmap pixel over a pixel: its top byte is an opacity.
std::uint32_t mixOpaque(std::uint32_t old, std::uint32_t colour)
{
    return mixChannels(old, colour, 255 - (colour >> 24));
}

std::uint32_t greyOf(std::uint32_t source)
{
    const std::uint32_t sum = ((source >> 16) & 0xFF) + ((source >> 8) & 0xFF) + (source & 0xFF);
    return (sum / 3 * 100 / 255 + 140) * 0x010101;
}

constexpr int kDefaultPaletteSize = 256;
// The levels of the default palette: red and green from three bits, blue from two.
constexpr std::uint8_t kEightLevels[] = {0x00, 0x22, 0x44, 0x66, 0x99, 0xBB, 0xDD, 0xFF};
constexpr std::uint8_t kFourLevels[] = {0x00, 0x44, 0xBB, 0xFF};

const std::uint8_t* defaultPalette()
{
    static const auto palette = [] {
        std::array<std::uint8_t, 3 * kDefaultPaletteSize> rgb{};
        for (int i = 0; i < kDefaultPaletteSize; ++i) {
            rgb[static_cast<std::size_t>(3 * i)] = kEightLevels[(i >> 5) & 7];
            rgb[static_cast<std::size_t>(3 * i + 1)] = kEightLevels[(i >> 2) & 7];
            rgb[static_cast<std::size_t>(3 * i + 2)] = kFourLevels[i & 3];
        }
        return rgb;
    }();
    return palette.data();
}

// The width of the frame buffer of a screen of the rectangle, rounded up to a multiple of 4; 0 when
// the rectangle makes none.
int frameWidth(const GkRectangle& screen)
{
    const int width = (screen.Width() + 3) & ~3;
    return screen.Width() <= 0 || screen.Height() <= 0 || width > 32767 ? 0 : width;
}

// The pixels of the block that holds the display copy and the frame buffer: two halves of the
// width (rounded up to a multiple of 4) times the height.
std::size_t blockPixels(int width, int height)
{
    const std::size_t stride = (static_cast<std::size_t>(std::max(width, 0)) + 3) & ~std::size_t{3};
    return 2 * stride * static_cast<std::size_t>(std::max(height, 0));
}

// ResetPalette loads the first 232 entries only.
constexpr int kResetPaletteEntries = 232;

} // namespace

L32Screen::L32Screen(const GkRectangle& screen) : GkScreen(screen)
{
    InitFrameBuffer(screen);
}

L32Screen::~L32Screen()
{
    m_rows = nullptr;
    m_savedRows = nullptr;
}

void L32Screen::BeginDraw(const GkThing*, GkBitmap* bitmap)
{
    // Only a 32-bit bitmap can stand in for the frame buffer's rows (see NOTE 1).
    if (m_intoBitmap || bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0 || bitmap->data == nullptr ||
        bitmap->bitsPerPixel != 32) {
        return;
    }
    m_bitmapRows.reset(new (std::nothrow) std::uint32_t*[bitmap->height]);
    if (!m_bitmapRows) {
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(bitmap->data);
    for (int row = 0; row < bitmap->height; ++row) {
        m_bitmapRows[row] = pixels + static_cast<std::size_t>(row) * bitmap->width;
    }
    m_savedRows = m_rows;
    m_rows = m_bitmapRows.get();
    m_bitmapArea = GkRectangle(0, 0, surfaceCoordinate(bitmap->width - 1), surfaceCoordinate(bitmap->height - 1));
    m_intoBitmap = true;
}

void L32Screen::BeginDraw(const GkThing*)
{
    ++m_nesting;
}

void L32Screen::EndDraw(GkBitmap*)
{
    if (!m_intoBitmap) {
        return;
    }
    m_intoBitmap = false;
    m_rows = m_savedRows;
    m_savedRows = nullptr;
    m_bitmapRows.reset();
}

void L32Screen::EndDraw()
{
    // An end without a pass leaves the count at 0 (see NOTE 2).
    if (m_nesting == 0) {
        return;
    }
    if (--m_nesting == 0) {
        ShowInvalid();
        ClearInvalid();
    }
}

void L32Screen::SetPointerType(int) {}

void L32Screen::SetPointerPos(GkPosition) {}

void L32Screen::Capture(GkCapture& capture, const GkRectangle& area)
{
    GkRectangle taken = area;
    taken.left = std::max<std::int16_t>(taken.left, 0);
    taken.top = std::max<std::int16_t>(taken.top, 0);
    taken &= SurfaceArea();
    capture.SetValid(false);
    if (taken.IsEmpty() || m_rows == nullptr) {
        return;
    }
    capture.SetPos(taken);
    const std::size_t width = static_cast<std::size_t>(taken.Width());
    const auto bytes = static_cast<std::uint32_t>(width * static_cast<std::size_t>(taken.Height()) * 4);
    if (!capture.Realloc(bytes)) {
        return;
    }
    GkBitmap* bitmap = capture.GetBitmap();
    auto* target = static_cast<std::uint32_t*>(bitmap->data);
    for (int y = taken.top; y <= taken.bottom; ++y) {
        std::memcpy(target, m_rows[y] + taken.left, width * 4);
        target += width;
    }
    bitmap->flags = GkBitmap::kScreenMade;
    bitmap->bitsPerPixel = 32;
    bitmap->palette = nullptr;
    capture.SetValid(true);
}

void L32Screen::SetPalette(int first, int count, const std::uint8_t* rgb)
{
    if (rgb == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int entry = first + i;
        if (entry < 0 || entry > 255) {
            continue;
        }
        const std::uint8_t* triple = rgb + 3 * i;
        m_palette[entry] = (std::uint32_t{triple[0]} << 16) | (std::uint32_t{triple[1]} << 8) | triple[2];
    }
}

const std::uint32_t* L32Screen::GetPalette(std::uint32_t& colourCount)
{
    colourCount = 65535;
    return nullptr;
}

void L32Screen::ResetPalette()
{
    SetPalette(0, kResetPaletteEntries, defaultPalette());
}

void L32Screen::SetDisplayLevel(std::int32_t value)
{
    if (value == m_displayLevel) {
        return;
    }
    m_displayLevel = value;
    Invalidate(GkRectangle(0, 0, surfaceCoordinate(Width() - 1), surfaceCoordinate(Height() - 1)));
}

GkBitmap* L32Screen::CreateBitmap(std::uint16_t width, std::uint16_t height, bool transparency)
{
    if (width == 0 || height == 0) {
        return nullptr;
    }
    auto* bitmap = new (std::nothrow) GkBitmap;
    if (bitmap == nullptr) {
        return nullptr;
    }
    const std::size_t pixels = std::size_t{width} * height;
    bitmap->data = ::operator new(pixels * 4, std::nothrow);
    if (bitmap->data == nullptr) {
        delete bitmap;
        return nullptr;
    }
    bitmap->flags = static_cast<std::uint8_t>(GkBitmap::kScreenMade | (transparency ? GkBitmap::kTransparent : 0));
    bitmap->bitsPerPixel = 32;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->transparent = GkBitmap::kScreenTransparent;
    std::fill_n(static_cast<std::uint32_t*>(bitmap->data), pixels, transparency ? GkBitmap::kScreenTransparent : 0U);
    return bitmap;
}

void L32Screen::Rectangle(const GkThing* thing, const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width)
{
    constexpr std::uint8_t kGreyFill = 0x21;
    constexpr std::uint8_t kGreySides = 0x11;
    if ((colour.flags & kGreyFill) == kGreyFill) {
        GkDrawColor grey = colour;
        grey.fill = kEffectGreyColour;
        GkScreen::Rectangle(thing, rect, grey, width);
        return;
    }
    // The bars of a wide frame come back through here and end the mode for the rest of the call.
    m_effect = (colour.flags & kGreySides) == kGreySides ? kEffectSilhouette : kEffectNone;
    GkScreen::Rectangle(thing, rect, colour, width);
    m_effect = kEffectNone;
}

void L32Screen::BitmapWithEffect(const GkThing* thing, GkPosition topLeft, const GkBitmap* bitmap, int effect,
                                 bool onTop)
{
    const int x = topLeft.x;
    const int y = topLeft.y;
    switch (effect) {
    case 1:
        BitmapWithMode(thing, x + 1, y + 1, bitmap, onTop, kEffectSilhouette);
        BitmapWithMode(thing, x + 2, y + 2, bitmap, onTop, kEffectSilhouette);
        break;
    case 2: {
        BitmapWithMode(thing, x - 1, y, bitmap, onTop, kEffectCopy);
        BitmapWithMode(thing, x - 1, y - 1, bitmap, onTop, kEffectCopy);
        static constexpr int kShadow[][2] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {3, 5}};
        for (const auto& step : kShadow) {
            BitmapWithMode(thing, x + step[0], y + step[1], bitmap, onTop, kEffectSilhouette);
        }
        break;
    }
    case 3:
        BitmapWithMode(thing, x, y, bitmap, onTop, kEffectGrey);
        m_effect = kEffectNone;
        return;
    default:
        break;
    }
    BitmapWithMode(thing, x, y, bitmap, onTop, kEffectNone);
}

void L32Screen::BitmapFill(const GkThing* thing, const GkRectangle& rect, const GkBitmap* bitmap)
{
    // The colour rows of one call: a bitmap's rows, each as wide as the filled area.
    constexpr int kRowPixels = 4096;
    const bool plain = bitmap != nullptr && bitmap->bitsPerPixel == 8 && (bitmap->flags & GkBitmap::kRunLength) == 0 &&
                       bitmap->data != nullptr && bitmap->width != 0 && bitmap->height != 0 &&
                       m_effect == kEffectNone && !m_intoBitmap && m_rows != nullptr;
    if (!plain || !MayDraw(thing)) {
        GkScreen::BitmapFill(thing, rect, bitmap);
        return;
    }
    // The tiles start at the rectangle's corner and are clipped to the thing's clip narrowed to
    // the rectangle, to the invalid area and to the screen: together, that area.
    GkRectangle area = thing->ClipRect() & rect;
    if (!ClipToInvalid(area, area)) {
        return;
    }
    const int width = area.right - area.left + 1;
    if (width * bitmap->height > kRowPixels) {
        GkScreen::BitmapFill(thing, rect, bitmap);
        return;
    }
    std::array<std::uint32_t, kRowPixels> colours;
    std::array<bool, kRowPixels> skipped;
    std::array<bool, 256> rowSkips{};
    const auto* pixels = static_cast<const std::uint8_t*>(bitmap->data);
    const bool ownPalette = (bitmap->flags & GkBitmap::kOwnPalette) != 0 && bitmap->palette != nullptr;
    const bool transparent = (bitmap->flags & GkBitmap::kTransparent) != 0;
    const int firstColumn = (area.left - rect.left) % bitmap->width;
    for (int row = 0; row < bitmap->height; ++row) {
        const std::uint8_t* source = pixels + static_cast<std::size_t>(row) * bitmap->width;
        const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        int column = firstColumn;
        bool skips = false;
        for (int i = 0; i < width; ++i) {
            const std::uint8_t index = source[column];
            const bool skip =
                ownPalette ? transparent && index == (bitmap->transparent & 0xFF) : index == bitmap->transparent;
            colours[base + i] = ownPalette ? bitmap->palette[index] : m_palette[index];
            skipped[base + i] = skip;
            skips = skips || skip;
            if (++column == bitmap->width) {
                column = 0;
            }
        }
        if (row < 256) {
            rowSkips[static_cast<std::size_t>(row)] = skips;
        }
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    int row = (area.top - rect.top) % bitmap->height;
    for (int y = area.top; y <= area.bottom; ++y) {
        std::uint32_t* target = m_rows[y] + area.left;
        const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        if (row < 256 && !rowSkips[static_cast<std::size_t>(row)]) {
            std::memcpy(target, colours.data() + base, bytes);
        } else {
            for (int i = 0; i < width; ++i) {
                if (!skipped[base + i]) {
                    target[i] = colours[base + i];
                }
            }
        }
        if (++row == bitmap->height) {
            row = 0;
        }
    }
}

void L32Screen::DrawTextView(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                             std::int16_t count, const GkRectangle& view)
{
    if (text == nullptr || font == nullptr || m_rows == nullptr) {
        return;
    }
    GkRectangle area = view;
    if (font->height < area.Height()) {
        area.bottom = surfaceCoordinate(area.top + font->height - 1);
    }
    const bool fills = (colour.flags & GkDrawColor::kFill) != 0;
    int x = topLeft.x;
    int left = count;
    for (const char* p = text; *p != '\0' && left != 0 && x <= area.right;) {
        const gkscreen::TextCharacter character = gkscreen::ReadCharacter(p);
        p += character.length;
        if (left > 0) {
            --left;
        }
        const gkscreen::Glyph glyph = gkscreen::FindGlyph(font, character.code);
        if (glyph.page == nullptr) {
            continue;
        }
        const int width = std::min(glyph.width, area.right - x + 1);
        const GkFont& page = *glyph.page;
        const int stripBits = page.bytesPerRow * 8;
        for (int y = area.top; y <= area.bottom; ++y) {
            // A page lower than the first one has no bits in the rows below it (see NOTE 3).
            const int stripRow = y - topLeft.y;
            const std::uint8_t* bits = stripRow >= 0 && stripRow < page.height && page.data != nullptr
                                           ? page.data + static_cast<std::ptrdiff_t>(stripRow) * page.bytesPerRow
                                           : nullptr;
            for (int column = std::max(0, area.left - x); column < width; ++column) {
                const int bit = glyph.start + column;
                const bool set = bits != nullptr && bit < stripBits && (bits[bit / 8] & (0x80 >> (bit % 8))) != 0;
                if (set) {
                    Put(x + column, y, colour.line);
                } else if (fills) {
                    Put(x + column, y, colour.fill);
                }
            }
        }
        x += width;
    }
}

void L32Screen::LineView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const GkRectangle& view,
                         GkDrawColor colour, std::int16_t width)
{
    if (y1 == y2) {
        HorizontalLine(view.left, view.right, view.top, colour.line, width);
        return;
    }
    if (x1 == x2) {
        VerticalLine(view.top, view.bottom, view.left, colour.line, width);
        return;
    }
    const int half = std::max<int>(width, 0) / 2;
    gkscreen::StepFromBothEnds(x1, y1, x2, y2, [&](int x, int y, bool mostlyHorizontal) {
        for (int k = -half; k <= half; ++k) {
            const int px = mostlyHorizontal ? x : x + k;
            const int py = mostlyHorizontal ? y + k : y;
            if (view.Contains(surfaceCoordinate(px), surfaceCoordinate(py))) {
                Put(px, py, colour.line);
            }
        }
    });
}

void L32Screen::BitmapView(GkPosition topLeft, const GkBitmap* bitmap, const GkRectangle& view)
{
    if (bitmap == nullptr || bitmap->data == nullptr || m_rows == nullptr || view.IsEmpty()) {
        return;
    }
    if ((bitmap->flags & GkBitmap::kRunLength) != 0 && bitmap->bitsPerPixel == 8) {
        RunLengthView(topLeft, *bitmap, view);
        return;
    }
    const bool transparent = (bitmap->flags & GkBitmap::kTransparent) != 0;
    const std::size_t width = bitmap->width;
    const int columns = view.right - view.left + 1;
    for (int y = view.top; y <= view.bottom; ++y) {
        const std::size_t first = static_cast<std::size_t>(y - topLeft.y) * width + (view.left - topLeft.x);
        std::uint32_t* target = m_rows[y] + view.left;
        switch (bitmap->bitsPerPixel) {
        case 8: {
            const std::uint8_t* source = static_cast<const std::uint8_t*>(bitmap->data) + first;
            const bool ownPalette = (bitmap->flags & GkBitmap::kOwnPalette) != 0 && bitmap->palette != nullptr;
            for (int i = 0; i < columns; ++i) {
                const std::uint8_t index = source[i];
                if (ownPalette) {
                    if (!(transparent && index == (bitmap->transparent & 0xFF))) {
                        target[i] = bitmap->palette[index];
                    }
                } else if (index != bitmap->transparent) {
                    target[i] = Indexed(index);
                }
            }
            break;
        }
        case 16: {
            const std::uint8_t* source = static_cast<const std::uint8_t*>(bitmap->data) + 2 * first;
            for (int i = 0; i < columns; ++i) {
                const std::uint32_t p = source[2 * i] | (std::uint32_t{source[2 * i + 1]} << 8);
                if (transparent && p == (bitmap->transparent & 0xFFFF)) {
                    continue;
                }
                target[i] = ((p >> 11) << 3) << 16 | ((((p >> 5) << 2) & 0xFF) << 8) | ((p & 0x1F) << 3);
            }
            break;
        }
        case 32: {
            const std::uint32_t* source = static_cast<const std::uint32_t*>(bitmap->data) + first;
            if ((bitmap->flags & GkBitmap::kAlpha) != 0) {
                for (int i = 0; i < columns; ++i) {
                    const std::uint32_t p = source[i];
                    const std::uint32_t opacity = p >> 24;
                    if (opacity == 0) {
                        continue;
                    }
                    if (m_effect == kEffectSilhouette || m_effect == kEffectCopy) {
                        target[i] = Effect(p);
                        continue;
                    }
                    const std::uint32_t colour = m_effect == kEffectGrey ? (greyOf(p) | (opacity << 24)) : p;
                    target[i] = opacity == 255 ? colour : mixOpaque(target[i], colour);
                }
            } else if (m_effect == kEffectNone && !transparent) {
                std::memcpy(target, source, static_cast<std::size_t>(columns) * 4);
            } else {
                for (int i = 0; i < columns; ++i) {
                    if (!(transparent && source[i] == bitmap->transparent)) {
                        target[i] = m_effect == kEffectNone ? source[i] : Effect(source[i]);
                    }
                }
            }
            break;
        }
        default:
            return;
        }
    }
}

void L32Screen::RectMoveView(const GkThing* thing, const GkRectangle& rect, std::int16_t dx, std::int16_t dy)
{
    if (m_effect == kEffectNone && thing != nullptr && m_rows != nullptr) {
        MovePixels(*thing, rect, dx, dy);
        return;
    }
    // With a pixel effect the moved pixels pass through it, as any drawn bitmap does.
    Capture(m_moveCapture, rect);
    if (m_moveCapture.IsValid()) {
        m_moveCapture.Shift(dx, dy);
        Bitmap(thing, m_moveCapture.Point(), m_moveCapture.GetBitmap(), true);
        m_moveCapture.SetValid(false);
    }
}

void L32Screen::RectMovePass(const GkThing* thing, const GkRectangle& rect, GkPosition target)
{
    if (m_nesting != 0 || m_intoBitmap || m_rows == nullptr || !KeepsDisplayCopy()) {
        GkScreen::RectMovePass(thing, rect, target);
        return;
    }
    m_showWhileMoving = true;
    GkScreen::RectMovePass(thing, rect, target);
    m_showWhileMoving = false;
    m_shownAhead = GkRectangle(0, 0, -1, -1);
}

void L32Screen::MovePixels(const GkThing& thing, const GkRectangle& rect, std::int16_t dx, std::int16_t dy)
{
    // The pixels come from the area a capture of the rectangle would take, and go where that
    // capture, shifted and drawn on top of the thing, would land: the same result as capturing
    // and drawing back, moved in place row by row.
    GkRectangle source = rect;
    source.left = std::max<std::int16_t>(source.left, 0);
    source.top = std::max<std::int16_t>(source.top, 0);
    source &= SurfaceArea();
    if (source.IsEmpty()) {
        return;
    }
    GkRectangle view = source;
    view.Shift(dx, dy);
    view &= SurfaceArea();
    if (view.IsEmpty() || !ClipToThing(view, thing.ClipRect())) {
        return;
    }
    view &= thing.ClientRect();
    if (view.IsEmpty()) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(view.right - view.left + 1) * 4;
    // In a move pass the part of the moved rows that the pass's end would show goes into the
    // display copy right after each row has moved; the whole move is in the invalid area, and so
    // is all the pass shows.
    GkRectangle shown = view;
    if (m_showWhileMoving && m_rows == m_frameRows.get() && InvalidCount() != 0 && m_shownAhead.IsEmpty()) {
        shown &= InvalidRect();
    } else {
        shown = GkRectangle(0, 0, -1, -1);
    }
    const std::size_t stride = static_cast<std::size_t>(Stride());
    const std::size_t shownBytes = shown.IsEmpty() ? 0 : static_cast<std::size_t>(shown.right - shown.left + 1) * 4;
    const auto moveRow = [&](int y) {
        std::memmove(m_rows[y] + view.left, m_rows[y - dy] + (view.left - dx), bytes);
        if (y >= shown.top && y <= shown.bottom) {
            const std::size_t offset = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(shown.left);
            std::memcpy(m_block.data() + offset, m_surface + offset, shownBytes);
        }
    };
    // Rows moving down are taken from the bottom up, rows moving up from the top down, so that
    // no row is overwritten before it has moved.
    if (dy > 0) {
        for (int y = view.bottom; y >= view.top; --y) {
            moveRow(y);
        }
    } else {
        for (int y = view.top; y <= view.bottom; ++y) {
            moveRow(y);
        }
    }
    if (!shown.IsEmpty()) {
        m_shownAhead = shown;
    }
}

void L32Screen::HorizontalLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint32_t colour,
                               std::int16_t rows)
{
    if (x2 < x1 || m_effect != kEffectNone || m_rows == nullptr) {
        return;
    }
    const GkRectangle surface = SurfaceArea();
    const int left = std::max<int>(x1, surface.left);
    const int right = std::min<int>(x2, surface.right);
    if (left > right) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(right - left + 1);
    for (int row = y; row < y + rows && row <= surface.bottom; ++row) {
        if (row < surface.top) {
            continue;
        }
        std::uint32_t* pixel = m_rows[row] + left;
        if ((colour >> 24) == 0) {
            std::fill_n(pixel, count, colour);
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            pixel[i] = mixTransparent(pixel[i], colour);
        }
    }
}

void L32Screen::VerticalLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint32_t colour,
                             std::int16_t columns)
{
    if (m_rows == nullptr) {
        return;
    }
    const GkRectangle surface = SurfaceArea();
    const int left = std::max<int>(x, surface.left);
    const int right = std::min<int>(x + columns - 1, surface.right);
    for (int row = std::max<int>(y1, surface.top); row <= y2 && row <= surface.bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            std::uint32_t& pixel = m_rows[row][column];
            pixel = m_effect == kEffectNone ? mixTransparent(pixel, colour) : Effect(colour);
        }
    }
}

void L32Screen::HorizontalLineXOR(std::int16_t x1, std::int16_t x2, std::int16_t y)
{
    const GkRectangle surface = SurfaceArea();
    if (m_rows == nullptr || y < surface.top || y > surface.bottom) {
        return;
    }
    for (int x = x1; x <= x2; x += 2) {
        if (x >= surface.left && x <= surface.right) {
            m_rows[y][x] ^= 0x00FFFFFF;
        }
    }
}

void L32Screen::VerticalLineXOR(std::int16_t y1, std::int16_t y2, std::int16_t x)
{
    const GkRectangle surface = SurfaceArea();
    if (m_rows == nullptr || x < surface.left || x > surface.right) {
        return;
    }
    for (int y = y1; y <= y2; y += 2) {
        if (y >= surface.top && y <= surface.bottom) {
            m_rows[y][x] ^= 0x00FFFFFF;
        }
    }
}

std::uint32_t L32Screen::ReadPixel(std::int16_t x, std::int16_t y)
{
    if (m_rows == nullptr || !SurfaceArea().Contains(x, y)) {
        return 0;
    }
    return m_rows[y][x];
}

void L32Screen::ErasePointer() {}

void L32Screen::ShowAll()
{
    SetInvalid(GkRectangle(0, 0, surfaceCoordinate(Width() - 1), surfaceCoordinate(Height() - 1)), 1);
    ShowInvalid();
    ClearInvalid();
}

void L32Screen::ShowInvalid()
{
    if (InvalidCount() == 0 || m_surface == nullptr) {
        return;
    }
    GkRectangle shown = InvalidRect();
    shown &= GkRectangle(0, 0, surfaceCoordinate(Width() - 1), surfaceCoordinate(Height() - 1));
    if (shown.IsEmpty()) {
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(Stride());
    const auto copy = [&](int y, int left, int right) {
        if (left <= right) {
            const std::size_t offset = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(left);
            std::memcpy(m_block.data() + offset, m_surface + offset, static_cast<std::size_t>(right - left + 1) * 4);
        }
    };
    // The rows of a move pass hold their moved part already; only what lies beside it is copied.
    const GkRectangle ahead = m_shownAhead & shown;
    for (int y = shown.top; y <= shown.bottom; ++y) {
        if (!ahead.IsEmpty() && y >= ahead.top && y <= ahead.bottom) {
            copy(y, shown.left, ahead.left - 1);
            copy(y, ahead.right + 1, shown.right);
        } else {
            copy(y, shown.left, shown.right);
        }
    }
}

void L32Screen::InitFrameBuffer(const GkRectangle& screen)
{
    m_displayLevel = 100;
    m_colourCount = 65535;
    m_rows = nullptr;
    m_frameRows.reset();
    m_block = platform::DisplayPixels();
    m_surface = nullptr;
    SetSize(0, 0);
    const int height = screen.Height();
    const int width = frameWidth(screen);
    if (width == 0) {
        return;
    }
    m_frameRows.reset(new (std::nothrow) std::uint32_t*[static_cast<std::size_t>(height)]);
    std::uint32_t* surface =
        m_frameRows ? AllocFrameBuffer(surfaceCoordinate(width), surfaceCoordinate(height)) : nullptr;
    if (surface == nullptr) {
        m_frameRows.reset();
        return;
    }
    m_surface = surface;
    SetSize(surfaceCoordinate(width), surfaceCoordinate(height));
    for (int row = 0; row < height; ++row) {
        m_frameRows[row] = m_surface + static_cast<std::size_t>(row) * width;
    }
    m_rows = m_frameRows.get();
    m_nesting = 0;
    // The whole screen counts as shown: the frame buffer and its display copy are both fresh
    // zero-filled display memory, black alike, and copying one onto the other would only commit
    // the pages of both before anything is drawn.
    SetInvalid(GkRectangle(0, 0, surfaceCoordinate(Width() - 1), surfaceCoordinate(Height() - 1)), 1);
    ClearInvalid();
    mixTable();
    const std::uint8_t* rgb = defaultPalette();
    SetPalette(0, kDefaultPaletteSize, rgb);
}

std::size_t L32Screen::FrameBufferBytes(const GkRectangle& screen)
{
    const int width = frameWidth(screen);
    return width == 0 ? 0 : blockPixels(width, screen.Height()) * sizeof(std::uint32_t);
}

std::uint32_t* L32Screen::AllocFrameBuffer(std::int16_t width, std::int16_t height)
{
    const std::size_t half = blockPixels(width, height) / 2;
    // Display memory, as the machine's frame buffer is: not part of the heap the machine budgets.
    try {
        // Zero-filled as it comes (see DisplayMemory.h): its pages are committed as they are drawn.
        m_block = platform::DisplayPixels(2 * half);
    } catch (const std::bad_alloc&) {
        m_block = platform::DisplayPixels();
    }
    return m_block.empty() ? nullptr : m_block.data() + half;
}

void L32Screen::Put(int x, int y, std::uint32_t colour)
{
    std::uint32_t& pixel = m_rows[y][x];
    pixel = mixTransparent(pixel, colour);
}

std::uint32_t L32Screen::Effect(std::uint32_t source) const
{
    switch (m_effect) {
    case kEffectSilhouette:
        return kEffectGreyColour;
    case kEffectGrey:
        return greyOf(source);
    default:
        return source;
    }
}

std::uint32_t L32Screen::Indexed(std::uint8_t index) const
{
    return m_effect == kEffectNone ? m_palette[index] : Effect(m_palette[index]);
}

void L32Screen::RunLengthView(GkPosition topLeft, const GkBitmap& bitmap, const GkRectangle& view)
{
    const std::uint8_t* packet = static_cast<const std::uint8_t*>(bitmap.data);
    const int width = bitmap.width;
    // Decodes one row of packets; put(column, index) for each pixel that is not transparent.
    const auto decodeRow = [&](auto&& put) {
        for (int column = 0; column < width;) {
            const std::uint8_t count = *packet++;
            if (count < 0x80) {
                const std::uint8_t index = *packet++;
                if (index == bitmap.transparent) {
                    column += count + 1;
                    continue;
                }
                for (int k = 0; k <= count; ++k) {
                    put(column++, index);
                }
                continue;
            }
            for (int k = 0; k <= count - 0x80; ++k) {
                const std::uint8_t index = *packet++;
                if (index != bitmap.transparent) {
                    put(column, index);
                }
                ++column;
            }
        }
    };
    for (int row = topLeft.y; row < view.top; ++row) {
        decodeRow([](int, std::uint8_t) {});
    }
    for (int y = view.top; y <= view.bottom; ++y) {
        decodeRow([&](int column, std::uint8_t index) {
            const int x = topLeft.x + column;
            if (x >= view.left && x <= view.right) {
                m_rows[y][x] = Indexed(index);
            }
        });
    }
}

const std::uint8_t* L32Screen::ProductTable()
{
    return mixTable();
}

void L32Screen::BitmapWithMode(const GkThing* thing, int x, int y, const GkBitmap* bitmap, bool onTop, int mode)
{
    m_effect = mode;
    Bitmap(thing, GkPosition(surfaceCoordinate(x), surfaceCoordinate(y)), bitmap, onTop);
    m_effect = kEffectNone;
}

// NOTE 1: the row table of a bitmap holds one 32-bit word per pixel; a bitmap of 8 or 16 bits
// per pixel would be written past its end, so drawing into one is refused as drawing into a
// bitmap without pixels is: drawing stays on the frame buffer.
//
// NOTE 2: an EndDraw without an open pass would otherwise wrap the nesting count to 65535, and
// no later pass would ever show what it drew.
//
// NOTE 3: the text's view is as high as the first page of its font; a later page of the chain
// may be lower, and its strip has no rows below its height: those rows of its glyphs count as
// clear bits (filled when the colour set fills), so that nothing is read past the strip. Bits
// past a strip row's end count as clear for the same reason.
