// The bitmap drawer on small pixel areas written out as pictures, one character a pixel: its
// limits, its area on the screen and each effect's exact pixels.
#include "ui/UIF/looks/CUIFBitmapDrawer.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using UIF::CUIFBitmapDrawer;
using UifDrawerRows = std::vector<std::string>;
using UifDrawerLegend = std::map<char, std::uint32_t>;

// Pixels 0x00RRGGBB of the pictures below.
constexpr std::uint32_t kUifBack = 0x00203040;
// The second key and the second kept colour differ from the first by one step in two channels, so
// a comparison that is not exact would confuse them and show up in the pictures.
constexpr std::uint32_t kUifKey = 0x00FF0000;
constexpr std::uint32_t kUifKey2 = 0x00FF0101;
constexpr std::uint32_t kUifKeep = 0x0000FF00;
constexpr std::uint32_t kUifKeep2 = 0x0001FF01;
constexpr std::uint32_t kUifMark = 0x000000FF;
constexpr std::uint32_t kUifLight = 0x00EEEEEE;
constexpr std::uint32_t kUifDark = 0x00111111;
constexpr std::uint32_t kUifWhite = 0x00FFFFFF;
constexpr std::uint32_t kUifBlack = 0x00000000;

// Each colour needs a letter of its own. With two letters for one colour, rows() would report the
// later one in the map's order, and the pictures would no longer compare equal.
const UifDrawerLegend kUifLegend = {{'.', kUifBack},  {'K', kUifKey},  {'L', kUifKey2},  {'P', kUifKeep},
                                    {'Q', kUifKeep2}, {'M', kUifMark}, {'l', kUifLight}, {'d', kUifDark},
                                    {'w', kUifWhite}, {'b', kUifBlack}};

// A 32-bit bitmap over pixels of its own, filled from a picture.
class UifPixelArea {
public:
    // The width is taken from the first row, so the rows of a picture must be equally long. A
    // letter missing from the legend throws from at() instead of passing as some colour.
    UifPixelArea(const UifDrawerRows& rows, const UifDrawerLegend& legend = kUifLegend) : m_legend(legend)
    {
        for (const std::string& row : rows) {
            for (char c : row) {
                m_pixels.push_back(legend.at(c));
            }
        }
        m_bitmap.bitsPerPixel = 32;
        m_bitmap.flags = GkBitmap::kForeignPixels;
        m_bitmap.width = static_cast<std::uint16_t>(rows.empty() ? 0 : rows[0].size());
        m_bitmap.height = static_cast<std::uint16_t>(rows.size());
        // Taken after the last push_back, since a growing vector moves its pixels and would leave
        // the bitmap with a stale address.
        m_bitmap.data = m_pixels.data();
    }

    GkBitmap* bitmap() { return &m_bitmap; }
    // Rows follow each other without padding and there is no bounds check; the caller keeps x and
    // y inside the picture.
    std::uint32_t& at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_bitmap.width + x]; }

    // The picture again; '?' for a pixel that no legend entry names.
    UifDrawerRows rows() const
    {
        UifDrawerRows rows;
        for (int y = 0; y < m_bitmap.height; ++y) {
            std::string row;
            for (int x = 0; x < m_bitmap.width; ++x) {
                char found = '?';
                for (const auto& [c, colour] : m_legend) {
                    // Compares all 32 bits. A pixel with the right colour but another top byte
                    // therefore comes back as '?'.
                    if (colour == m_pixels[static_cast<std::size_t>(y) * m_bitmap.width + x]) {
                        found = c;
                    }
                }
                row += found;
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    UifDrawerLegend m_legend;
    std::vector<std::uint32_t> m_pixels;
    GkBitmap m_bitmap;
};

// A blank area of width x height.
UifDrawerRows uifBlank(int width, int height, char c = '.')
{
    return UifDrawerRows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), c));
}

// A regular expression, hence the escaped brackets and dot. It pins the place of the assertion
// inside CUIFBitmapDrawer.cpp, so shifting the checks there means changing the numbers in the test
// below.
std::string uifAssertionAt(int line)
{
    return "Assertion failed! \\(.*CUIFBitmapDrawer\\.cpp:" + std::to_string(line) + "\\)";
}

// EXPECT_EXIT runs its statement in a child process, so the fatal exit ends the child while the
// test goes on and compares exit code and message.
TEST(UifBitmapDrawerDeathTest, NullOrOversizedAreasAreFatalAssertions)
{
    struct Case {
        std::uint16_t width;
        std::uint16_t height;
        int line;
    };
    // Rows are checked before columns.
    for (const Case& c : {Case{1001, 1, 36}, Case{1, 1001, 35}, Case{1001, 1001, 35}, Case{40000, 1, 36}}) {
        // No pixel data is attached. The size checks fire all the same, so they come before the
        // case of a bitmap without pixels.
        GkBitmap bitmap;
        bitmap.bitsPerPixel = 32;
        bitmap.width = c.width;
        bitmap.height = c.height;
        EXPECT_EXIT(CUIFBitmapDrawer drawer(&bitmap), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                    uifAssertionAt(c.line))
            << c.width << " x " << c.height;
    }
    EXPECT_EXIT(CUIFBitmapDrawer drawer(static_cast<GkBitmap*>(nullptr)),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uifAssertionAt(30));
    EXPECT_EXIT(CUIFBitmapDrawer drawer(nullptr, GkRectangle(0, 0, 9, 9)),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uifAssertionAt(62));

    // 1004 x 1002 pixels, so that an area of 1001 rows or columns still exceeds the limit after
    // being cut to the screen.
    L32Screen screen(GkRectangle(0, 0, 1003, 1001));
    // Edges are inclusive: 0 to 1000 is 1001 rows, one too many. The next check does the same with
    // columns.
    EXPECT_EXIT(CUIFBitmapDrawer drawer(&screen, GkRectangle(0, 0, 9, 1000)),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uifAssertionAt(74));
    EXPECT_EXIT(CUIFBitmapDrawer drawer(&screen, GkRectangle(0, 0, 1000, 9)),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uifAssertionAt(75));
    // Cut to the screen first: a rectangle far larger than 1000 that leaves 1000 x 1000 is taken.
    CUIFBitmapDrawer drawer(&screen, GkRectangle(4, 2, 3000, 3000));
    EXPECT_EQ(drawer.width(), 1000);
    EXPECT_EQ(drawer.height(), 1000);
}

TEST(UifBitmapDrawer, TakesABitmapOfAThousandByAThousandAndReachesItsLastPixel)
{
    UifPixelArea area(uifBlank(1000, 1000));
    CUIFBitmapDrawer drawer(area.bitmap());
    EXPECT_EQ(drawer.width(), 1000);
    EXPECT_EQ(drawer.height(), 1000);
    // The diagonal runs through the first and the last pixel, so the last row and column must be
    // reachable. The pixel above the end stays background, which shows that the line is one pixel
    // wide.
    drawer.drawLine(0, 0, 999, 999, kUifMark);
    EXPECT_EQ(area.at(0, 0), kUifMark);
    EXPECT_EQ(area.at(500, 500), kUifMark);
    EXPECT_EQ(area.at(999, 999), kUifMark);
    EXPECT_EQ(area.at(999, 998), kUifBack);
}

TEST(UifBitmapDrawer, ABitmapWithoutPixelsIsAnEmptyAreaEvenAfterAnotherDrawer)
{
    {
        // Leaves its rows in the shared table; the pixels go with the area.
        UifPixelArea gone(uifBlank(6, 4));
        CUIFBitmapDrawer drawer(gone.bitmap());
    }
    GkBitmap noPixels;
    noPixels.bitsPerPixel = 32;
    noPixels.width = 6;
    noPixels.height = 4;
    // Same size as the area that has just gone. If the drawer trusted the rows left in the table,
    // the calls below would write into freed memory.
    CUIFBitmapDrawer drawer(&noPixels);
    EXPECT_EQ(drawer.width(), 0);
    EXPECT_EQ(drawer.height(), 0);
    // kUifBack was the colour of the vanished area, so stale rows would match here and in the
    // bevel. There is nothing to read back: the test passes when the calls do no harm and the size
    // is 0.
    drawer.replaceColor(kUifBack, kUifMark);
    drawer.drawLine(0, 0, 5, 3, kUifMark);
    drawer.bevel(kUifBack, kUifBack, 0, 0, kUifLight, kUifDark);
}

// A palette bitmap has one byte per pixel: 32-bit rows over it would write four times past its
// data. Its drawer counts no pixels, and the bytes stay as they were.
TEST(UifBitmapDrawer, ABitmapOfOtherThan32BitPixelsIsAnEmptyArea)
{
    std::vector<std::uint8_t> bytes(6 * 4, 0x11);
    GkBitmap palette;
    palette.bitsPerPixel = 8;
    palette.width = 6;
    palette.height = 4;
    palette.data = bytes.data();
    CUIFBitmapDrawer drawer(&palette);
    EXPECT_EQ(drawer.width(), 0);
    EXPECT_EQ(drawer.height(), 0);
    drawer.drawLine(0, 0, 5, 3, kUifMark);
    // Four of the bytes read as one 32-bit pixel give exactly this colour, so a drawer that took
    // the data for 32-bit rows would find matches and change them.
    drawer.replaceColor(0x11111111, kUifMark);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(6 * 4, 0x11));
}

// Holds a small frame buffer painted in one colour, so anything a drawer writes, inside its area
// or beside it, shows up in marked().
class UifBitmapDrawerScreen : public ::testing::Test {
protected:
    // 16 x 10 pixels, all background.
    UifBitmapDrawerScreen() { screen.HorizontalLine(0, 15, 0, kUifBack, 10); }

    // Collects by difference from the background, not by the drawn colour, so that a stray write
    // of any other colour is caught too.
    std::set<std::pair<int, int>> marked()
    {
        std::set<std::pair<int, int>> found;
        for (std::int16_t y = 0; y < screen.Height(); ++y) {
            for (std::int16_t x = 0; x < screen.Width(); ++x) {
                if (screen.ReadPixel(x, y) != kUifBack) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }

    L32Screen screen{GkRectangle(0, 0, 15, 9)};
};

TEST_F(UifBitmapDrawerScreen, TheAreaIsCutToTheScreenAndStartsAtItsTopLeftPixel)
{
    // Of 10 to 30 and 5 to 30 the screen keeps x 10 to 15 and y 5 to 9, which is 6 x 5.
    CUIFBitmapDrawer drawer(&screen, GkRectangle(10, 5, 30, 30));
    EXPECT_EQ(drawer.width(), 6);
    EXPECT_EQ(drawer.height(), 5);
    // Coordinates count from the corner of the area: row 0 is screen row 5, and x -3 to 20 is cut
    // to the 6 columns of the area. The single pixel at (0, 4) lands on (10, 9).
    drawer.drawLine(-3, 0, 20, 0, kUifMark);
    drawer.drawLine(0, 4, 0, 4, kUifMark);
    std::set<std::pair<int, int>> expected = {{10, 9}};
    for (int x = 10; x <= 15; ++x) {
        expected.insert({x, 5});
    }
    EXPECT_EQ(marked(), expected);

    // The whole area, and not a pixel beside it.
    screen.HorizontalLine(0, 15, 0, kUifBack, 10);
    drawer.replaceColor(kUifBack, kUifMark);
    // 6 x 5 = 30 pixels. The two reads after it look at the nearest pixels left of and above the
    // corner.
    EXPECT_EQ(marked().size(), 30u);
    EXPECT_EQ(screen.ReadPixel(9, 5), kUifBack);
    EXPECT_EQ(screen.ReadPixel(10, 4), kUifBack);
}

TEST_F(UifBitmapDrawerScreen, AnAreaThatMissesTheScreenChangesNothing)
{
    // Right of the screen, left of it, turned round so that right is less than left, and turned
    // round at the 16-bit limits. In the last, right - left + 1 is -65534, which wraps to 2 in 16
    // bits and would pass for a real width.
    for (const GkRectangle& rect : {GkRectangle(16, 0, 40, 9), GkRectangle(-9, -9, -1, 3), GkRectangle(3, 3, 2, 8),
                                    GkRectangle(32767, 0, -32768, 9)}) {
        CUIFBitmapDrawer drawer(&screen, rect);
        EXPECT_EQ(drawer.width(), 0);
        EXPECT_EQ(drawer.height(), 0);
        drawer.replaceColor(kUifBack, kUifMark);
        drawer.drawLine(0, 0, 3, 3, kUifMark);
        drawer.markEdgesTopLeft(kUifMark);
    }
    EXPECT_TRUE(marked().empty());
}

TEST_F(UifBitmapDrawerScreen, WorksOnTheFrameBufferWhileTheScreenDrawsIntoABitmap)
{
    UifPixelArea other(uifBlank(3, 3));
    GkThing thing(GkRectangle(0, 0, 2, 2), 0, GkThing::kFrameNone);
    // From here to EndDraw the screen's own drawing goes into the small bitmap. The drawer still
    // has to take its rows from the frame buffer: its height is 10, not 3.
    screen.BeginDraw(&thing, other.bitmap());
    {
        CUIFBitmapDrawer drawer(&screen, GkRectangle(0, 0, 15, 9));
        EXPECT_EQ(drawer.height(), 10);
        drawer.drawLine(0, 9, 15, 9, kUifMark);
    }
    // Ended before the pixels are read, so that the screen is back on its frame buffer when
    // marked() looks at it.
    screen.EndDraw(other.bitmap());
    // Row 9 across the full width is 16 pixels, and the unchanged 3 x 3 picture shows that none of
    // them went into the bitmap.
    EXPECT_EQ(marked().size(), 16u);
    EXPECT_EQ(other.rows(), uifBlank(3, 3));
}

TEST(UifBitmapDrawer, BlurMixesEachInnerPixelFromTheValuesBeforeTheBlur)
{
    // Too narrow or too low: nothing changes.
    for (const auto& [width, height] : {std::pair{2, 5}, std::pair{5, 2}}) {
        UifPixelArea area(uifBlank(width, height));
        area.at(1, 1) = 0x00FFFFFF;
        CUIFBitmapDrawer(area.bitmap()).blur();
        EXPECT_EQ(area.at(1, 1), 0x00FFFFFFu);
        EXPECT_EQ(area.at(0, 0), kUifBack);
    }

    // 3 x 3: only the centre, per channel (up + down + left + right + 4 x centre) >> 3, top byte 0.
    UifPixelArea small({"bbb", "bbb", "bbb"});
    small.at(1, 0) = 0x00080000; // up: red 8
    small.at(1, 2) = 0x00001000; // down: green 16
    small.at(0, 1) = 0x00000018; // left: blue 24
    small.at(2, 1) = 0x00202020; // right: 32 in each
    // The top byte AA has to vanish from the result, and FF in green makes a sum above 8 bits (4 x
    // 255 = 1020), which must not spill into red.
    small.at(1, 1) = 0xAA40FF01; // centre
    CUIFBitmapDrawer(small.bitmap()).blur();
    // red (8 + 32 + 256) >> 3 = 37, green (16 + 32 + 1020) >> 3 = 133, blue (24 + 32 + 4) >> 3 = 7.
    EXPECT_EQ(small.at(1, 1), 0x00258507u);
    // The neighbours fed the mix but lie on the border, so they keep their own values.
    EXPECT_EQ(small.at(1, 0), 0x00080000u);
    EXPECT_EQ(small.at(2, 1), 0x00202020u);

    // 4 x 4: the pixels right of and below a blurred pixel see its value before the blur, and
    // the one diagonal to it sees nothing of it; the border keeps even its top byte.
    UifPixelArea area({"bbbb", "bbbb", "bbbb", "bbbb"});
    area.at(1, 1) = 0x7F804008;
    area.at(3, 3) = 0x12345678;
    CUIFBitmapDrawer(area.bitmap()).blur();
    // The centre counts 4 of 8 parts, so each channel halves: 80 becomes 40, 40 becomes 20, 08
    // becomes 04 (hexadecimal). A direct neighbour gets one part of 8: 10, 08 and 01.
    EXPECT_EQ(area.at(1, 1), 0x00402004u);
    EXPECT_EQ(area.at(2, 1), 0x00100801u);
    EXPECT_EQ(area.at(1, 2), 0x00100801u);
    // Stays 0 just because the old values are used. Mixed in place, it would see the 10 (16)
    // already written above and left of it: (16 + 16) >> 3 = 4 in red.
    EXPECT_EQ(area.at(2, 2), 0x00000000u);
    EXPECT_EQ(area.at(3, 3), 0x12345678u);
}

TEST(UifBitmapDrawer, OutlineRingsASingleKeyPixelAndCastsItsShadow)
{
    UifPixelArea area(uifBlank(7, 6));
    area.at(2, 2) = kUifKey;
    CUIFBitmapDrawer(area.bitmap()).drawOutline(kUifKey, kUifMark, kUifDark);
    // The ring takes the eight pixels around the key at (2, 2). The shadow falls two to the right
    // and two below it, on (4, 4).
    EXPECT_EQ(area.rows(), (UifDrawerRows{".......", ".MMM...", ".MKM...", ".MMM...", "....d..", "......."}));
}

// The ring's top byte is the weight that the existing pixel keeps, out of 255. A pixel next to two
// keys is blended twice, the second time starting from the result of the first.
TEST(UifBitmapDrawer, OutlineBlendsByTheRingsTopByteOncePerKeyNeighbour)
{
    // Blue background; keys at (1, 2) and (3, 2): (0, 2) is next to one, (2, 2) to both.
    constexpr std::uint32_t kBlue = 0x000000FF;
    struct Case {
        std::uint32_t ring;
        std::uint32_t once;
        std::uint32_t twice;
    };
    const Case cases[] = {
        {0x0000FF00, 0x0000FF00, 0x0000FF00}, // top byte 0: exactly the colour
        {0xFF00FF00, kBlue, kBlue},           // 255: the pixel stays
        // 0x80: green 255 x 127 / 255 = 127, blue 255 x 128 / 255 = 128; twice: green
        // 127 x 128 / 255 + 127 = 190, blue 128 x 128 / 255 = 64.
        {0x8000FF00, 0x00007F80, 0x0000BE40},
    };
    for (const Case& c : cases) {
        UifPixelArea area(uifBlank(7, 6), {{'.', kBlue}, {'K', kUifKey}});
        area.at(1, 2) = kUifKey;
        area.at(3, 2) = kUifKey;
        // The shadows of the two keys fall on (3, 4) and (5, 4), away from the pixels read below,
        // so the ring can be judged alone.
        CUIFBitmapDrawer(area.bitmap()).drawOutline(kUifKey, c.ring, 0xFF000000);
        EXPECT_EQ(area.at(0, 2), c.once) << std::hex << c.ring;
        EXPECT_EQ(area.at(2, 2), c.twice) << std::hex << c.ring;
        EXPECT_EQ(area.at(1, 2), kUifKey);
        // Two to the right of a key and thus just outside its ring.
        EXPECT_EQ(area.at(5, 2), kBlue);
    }
}

// The ring needs one pixel before the key and the shadow two after it. In this 6 x 8 picture a key
// at (4, 3) would cast its shadow on column 6, which does not exist; such keys are passed over
// whole, ring included.
TEST(UifBitmapDrawer, OutlineLeavesKeysOnTheFirstRowAndColumnAndTheLastTwoAlone)
{
    UifPixelArea area({"..K...", "......", "K.....", "....K.", ".....K", "......", ".K....", "......"});
    const UifDrawerRows before = area.rows();
    CUIFBitmapDrawer(area.bitmap()).drawOutline(kUifKey, kUifMark, kUifDark);
    EXPECT_EQ(area.rows(), before);
}

TEST(UifBitmapDrawer, LinesWriteTheirPixelsInsideTheArea)
{
    struct Case {
        std::int16_t x1, y1, x2, y2;
        std::set<std::pair<int, int>> pixels;
    };
    // One step along the longer axis for each pixel, rounding the other: from (0, 0) to (3, 1) y
    // is 0, 0.33, 0.67, 1 and becomes 0, 0, 1, 1. Swapping the ends gives the same pixels. The
    // last case spans 65535 each way, more than a signed 16-bit difference can hold, and must
    // still hit the exact diagonal.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {2, 5, 2, 5, {{2, 5}}},
        {-5, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        // Steeper than 45 degrees: along y.
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        // A tie steps along x; the start lies outside.
        {-1, 0, 2, 3, {{0, 1}, {1, 2}, {2, 3}}},
        // Leaving the area above: rows below 0 are not written.
        {0, 1, 6, -2, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        // Far outside both ends, through the area's right column.
        {7, -100, 7, 100, {{7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}}},
        {-32768, -32768, 32767, 32767, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        UifPixelArea area(uifBlank(8, 6));
        // The colour carries a top byte of AA, which a line stores as it is, whereas the outline
        // would take it as a blending weight.
        CUIFBitmapDrawer(area.bitmap()).drawLine(c.x1, c.y1, c.x2, c.y2, 0xAA0000FF);
        // Gathered as a set, since the pixels matter and not the order in which the line visits
        // them.
        std::set<std::pair<int, int>> written;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (area.at(x, y) != kUifBack) {
                    EXPECT_EQ(area.at(x, y), 0xAA0000FFu) << "unblended";
                    written.insert({x, y});
                }
            }
        }
        EXPECT_EQ(written, c.pixels) << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
    }
}

// The second pixel differs just in its top byte and the third by one in blue; both have to stay.
TEST(UifBitmapDrawer, ReplaceColorTakesOnlyExactMatches)
{
    UifPixelArea area(uifBlank(3, 1));
    area.at(0, 0) = 0x00112233;
    area.at(1, 0) = 0xFF112233;
    area.at(2, 0) = 0x00112234;
    CUIFBitmapDrawer(area.bitmap()).replaceColor(0x00112233, kUifMark);
    EXPECT_EQ(area.at(0, 0), kUifMark);
    EXPECT_EQ(area.at(1, 0), 0xFF112233u);
    EXPECT_EQ(area.at(2, 0), 0x00112234u);
}

// A neighbour of a key is painted unless it is itself a key or a kept colour. Freshly painted
// marks do not count as keys, so the mark never runs on across the picture.
TEST(UifBitmapDrawer, EdgeMarksGoAboveAndLeftOrRightAndBelowWithoutSpreading)
{
    const UifDrawerRows shape = {".....", ".P...", ".KK..", "..K..", "....."};
    UifPixelArea topLeft(shape);
    CUIFBitmapDrawer(topLeft.bitmap()).markEdgesTopLeft(kUifKey, kUifKeep, kUifMark);
    // Above the key at (1, 2) lies the kept P, so it stays. The marks go above (2, 2), left of (1,
    // 2) and left of (2, 3).
    EXPECT_EQ(topLeft.rows(), (UifDrawerRows{".....", ".PM..", "MKK..", ".MK..", "....."}));
    // Starts again from the untouched shape, because the marks of the first effect would otherwise
    // mix with those of the second.
    UifPixelArea bottomRight(shape);
    CUIFBitmapDrawer(bottomRight.bitmap()).markEdgesBottomRight(kUifKey, kUifKeep, kUifMark);
    EXPECT_EQ(bottomRight.rows(), (UifDrawerRows{".....", ".P...", ".KKM.", ".MKM.", "..M.."}));

    // Two keys and two kept colours.
    const UifDrawerRows two = {".Q...", ".L...", "PKK..", "..L..", "....."};
    // L is now a key as well and gets marks of its own, while Q above it and P beside the lower K
    // are spared as kept colours.
    UifPixelArea twoTopLeft(two);
    CUIFBitmapDrawer(twoTopLeft.bitmap()).markEdgesTopLeft(kUifKey, kUifKey2, kUifKeep, kUifKeep2, kUifMark);
    EXPECT_EQ(twoTopLeft.rows(), (UifDrawerRows{".Q...", "MLM..", "PKK..", ".ML..", "....."}));
    UifPixelArea twoBottomRight(two);
    CUIFBitmapDrawer(twoBottomRight.bitmap()).markEdgesBottomRight(kUifKey, kUifKey2, kUifKeep, kUifKeep2, kUifMark);
    EXPECT_EQ(twoBottomRight.rows(), (UifDrawerRows{".Q...", ".LM..", "PKKM.", ".MLM.", "..M.."}));
}

// This overload takes the mark alone, with no key and no kept colour. The whole picture is
// compared, so a mark on a diagonal or on the opposite side would fail.
TEST(UifBitmapDrawer, EdgeMarksOnWhiteTouchOnlyTheTwoNeighbours)
{
    const UifDrawerRows white = {"wwwww", "wwwww", "wwbww", "wwwww", "wwwww"};
    UifPixelArea topLeft(white);
    CUIFBitmapDrawer(topLeft.bitmap()).markEdgesTopLeft(kUifMark);
    EXPECT_EQ(topLeft.rows(), (UifDrawerRows{"wwwww", "wwMww", "wMbww", "wwwww", "wwwww"}));
    UifPixelArea bottomRight(white);
    CUIFBitmapDrawer(bottomRight.bitmap()).markEdgesBottomRight(kUifMark);
    EXPECT_EQ(bottomRight.rows(), (UifDrawerRows{"wwwww", "wwwww", "wwbMw", "wwMww", "wwwww"}));
}

// The light and dark halves follow the rule of the two edge marks, done in one call with a colour
// for each side.
TEST(UifBitmapDrawer, BevelLightensAboveAndLeftAndDarkensRightAndBelow)
{
    UifPixelArea square({".......", "...P...", "..KKK..", "..KLKQ.", "..KKK..", ".......", "......."});
    // P above and Q to the right are kept, which leaves gaps in the rim. The L in the middle has
    // just keys around it, so nothing is painted inside. The corners stay free too, since diagonal
    // pixels are no neighbours.
    CUIFBitmapDrawer(square.bitmap()).bevel(kUifKey, kUifKey2, kUifKeep, kUifKeep2, kUifLight, kUifDark);
    EXPECT_EQ(square.rows(),
              (UifDrawerRows{".......", "..lPl..", ".lKKKd.", ".lKLKQ.", ".lKKKd.", "..ddd..", "......."}));

    // Keys on the border are no bevel's keys; neighbours on the border are painted.
    UifPixelArea border({"...K", ".K..", "....", "K..."});
    // A single key is passed twice to fill both places, and 0 is black, which this picture does
    // not contain. The key at (1, 1) paints four neighbours, two of them on the border; the two
    // keys on the border itself paint none.
    CUIFBitmapDrawer(border.bitmap()).bevel(kUifKey, kUifKey, 0, 0, kUifLight, kUifDark);
    EXPECT_EQ(border.rows(), (UifDrawerRows{".l.K", "lKd.", ".d..", "K..."}));
}

// Provides the screen that drawInto works through. It is registered with GkThing, and the
// destructor takes it back before the member is destroyed, so that no pointer to a dead screen
// remains for later tests.
class UifBitmapDrawerInto : public ::testing::Test {
protected:
    UifBitmapDrawerInto() { GkThing::SetScreen(&screen); }
    ~UifBitmapDrawerInto() override { GkThing::SetScreen(nullptr); }

    L32Screen screen{GkRectangle(0, 0, 15, 9)};
};

TEST_F(UifBitmapDrawerInto, DrawsWhatFitsAndLeavesTheTargetUnderTransparentPixels)
{
    UifPixelArea target(uifBlank(4, 3));
    UifPixelArea source({"KKKKKK", "KwKKKK", "KKKKwK"});
    // Added with an or, so that the flag for foreign pixels set by UifPixelArea stays in place.
    source.bitmap()->flags |= GkBitmap::kTransparent;
    source.bitmap()->transparent = kUifWhite;
    // The 6 x 3 source put at (1, 1) of a 4 x 3 target leaves room for its first three columns and
    // two rows. The white pixel at (1, 1) of the source falls on (2, 2) and lets the background
    // show.
    CUIFBitmapDrawer::drawInto(target.bitmap(), 1, 1, source.bitmap());
    EXPECT_EQ(target.rows(), (UifDrawerRows{"....", ".KKK", ".K.K"}));

    // Without the flag the white pixels are drawn too; a corner left and above the target.
    UifPixelArea plain(uifBlank(4, 3));
    // A plain assignment this time, which drops the transparent flag; the transparent colour is
    // still set but no longer has an effect.
    source.bitmap()->flags = GkBitmap::kForeignPixels;
    // The source loses its first column and row, so its pixel (1, 1), a white one, lands in the
    // target's corner. The target's last row lies below the source and stays blank.
    CUIFBitmapDrawer::drawInto(plain.bitmap(), -1, -1, source.bitmap());
    EXPECT_EQ(plain.rows(), (UifDrawerRows{"wKKK", "KKKw", "...."}));
    // The redirection into the target has to be ended on return, or the screen's next drawing
    // would still go into the bitmap.
    EXPECT_FALSE(screen.DrawingIntoBitmap());
}

} // namespace
