#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/tests/GkScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using gkscreentest::ScreenTest;
using Rows = std::vector<std::string>;

constexpr std::uint32_t kInk = 0x00FF0000;
constexpr std::uint32_t kPaper = 0x000000FF;
const std::map<std::uint32_t, char> kTextLegend = {{0, '.'}, {kInk, '#'}, {kPaper, 'o'}};

// A font page made from pictures of its glyphs, one per code from `first` on ('#' a set bit,
// "" a code without a glyph), laid side by side in one strip. Below the strip lies a row of set
// bits that the record does not count: a glyph read past the strip's height shows it.
class PictureFont {
public:
    PictureFont(std::uint16_t first, int height, const std::vector<Rows>& glyphs, const GkFont* next = nullptr)
    {
        offsets_.push_back(0);
        for (const Rows& glyph : glyphs) {
            offsets_.push_back(static_cast<std::uint16_t>(offsets_.back() + (glyph.empty() ? 0 : glyph[0].size())));
        }
        const int bytesPerRow = (offsets_.back() + 7) / 8;
        strip_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>((height + 1) * bytesPerRow));
        std::fill_n(strip_.get() + height * bytesPerRow, bytesPerRow, 0xFF);
        for (std::size_t code = 0; code < glyphs.size(); ++code) {
            for (std::size_t row = 0; row < glyphs[code].size(); ++row) {
                for (std::size_t column = 0; column < glyphs[code][row].size(); ++column) {
                    if (glyphs[code][row][column] == '#') {
                        const std::size_t bit = offsets_[code] + column;
                        strip_[row * bytesPerRow + bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
                    }
                }
            }
        }
        font_.height = static_cast<std::uint8_t>(height);
        font_.bytesPerRow = static_cast<std::uint16_t>(bytesPerRow);
        font_.first = first;
        font_.last = static_cast<std::uint16_t>(first + glyphs.size() - 1);
        font_.offsets = offsets_.data();
        font_.next = next;
        font_.data = strip_.get();
    }
    const GkFont* get() const { return &font_; }

private:
    std::vector<std::uint16_t> offsets_;
    std::unique_ptr<std::uint8_t[]> strip_;
    GkFont font_;
};

// A page of its own for the euro sign, a lower one for 'E', and the letters 'A' to 'D' with '#'
// and '&' (whose neighbours '$' and '%' have no glyph) on the first page.
class TextTest : public ScreenTest {
protected:
    const PictureFont lowPage{'E', 2, {{"#.#", ".#."}}};
    const PictureFont euroPage{0x20AC, 3, {{"##", "#.", "##"}}, lowPage.get()};
    const PictureFont punctuation{'#', 3, {{"#", "#", "#"}, {}, {}, {"#", ".", "#"}}, euroPage.get()};
    const PictureFont letters{'A',
                              3,
                              {{"#.", ".#", "##"}, {"###", "#.#", "..#"}, {"#", "#", "#"}, {"#..#", ".##.", "#..#"}},
                              punctuation.get()};
    const GkFont* font = letters.get();
};

TEST_F(TextTest, WidthAddsTheGlyphsOfTheCharactersTheCountReaches)
{
    struct Case {
        const char* text;
        std::int16_t count;
        std::int16_t width;
    };
    const Case cases[] = {
        {"ABCD", -1, 10},
        // A character reference is one character: A, A and B.
        {"A&#65;B", -1, 7},
        // The byte 0x80 is the euro sign, found on the page that holds 0x20AC.
        {"\x80", -1, 2},
        {"&#8364;", -1, 2},
        // Found on no page, or on a page without a glyph for it: nothing.
        {"AZB", -1, 5},
        {"$%", -1, 0},
        // Not a reference: no digits, no semicolon, or the semicolon further than ten bytes
        // after the number sign; the ampersand and the number sign are characters of their own.
        {"&#;", -1, 2},
        {"&#65", -1, 2},
        {"&#6x;", -1, 2},
        {"&#0000000065;", -1, 2},
        {"&#000000065;", -1, 2},
        {"&#00000065;B", -1, 5},
        // The count limits the bytes read; a reference costs its whole length.
        {"ABCD", 2, 5},
        {"ABCD", 0, 0},
        {"A&#66;D", 5, 2},
        {"A&#66;D", 6, 5},
        {"A&#66;D", 7, 9},
        {"", -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen.TextWidth(c.text, font, c.count), c.width) << '"' << c.text << "\" count " << c.count;
    }
    EXPECT_EQ(screen.TextWidth(nullptr, font, -1), 0);
    EXPECT_EQ(screen.TextWidth("ABCD", nullptr, -1), 0);
}

TEST_F(TextTest, HeightIsTheFontsWhateverTheText)
{
    EXPECT_EQ(screen.TextHeight("ABCD", font), 3);
    EXPECT_EQ(screen.TextHeight("", font), 3);
    EXPECT_EQ(screen.TextHeight("E", font), 3);
    EXPECT_EQ(screen.TextHeight("E", lowPage.get()), 2);
    EXPECT_EQ(screen.TextHeight("ABCD", nullptr), 0);
    EXPECT_EQ(screen.TextHeight(nullptr, font), 0);
    // The thing's forwards reach the screen's.
    GkThing::SetScreen(&screen);
    EXPECT_EQ(thing.TextHeight("A", font), 3);
    EXPECT_EQ(thing.TextWidth("A&#65;", font, -1), 4);
    GkThing::SetScreen(nullptr);
}

TEST_F(TextTest, GlyphsPaintTheLineColourAndTheFillOnlyWhenTheColourSetFills)
{
    Paint([&] {
        screen.DrawText(&thing, GkPosition(1, 1), "AB\x80&#68;", GkDrawColor(kInk, kPaper, 0), font, -1);
        screen.DrawText(&thing, GkPosition(1, 6), "DCA", GkDrawColor(kInk, kPaper, GkDrawColor::kFill), font, -1);
    });
    EXPECT_EQ(Picture(GkRectangle(0, 0, 13, 9), kTextLegend),
              (Rows{"..............", ".#.######..#..", "..##.##..##...", ".##..####..#..", "..............",
                    "..............", ".#oo###o......", ".o##o#o#......", ".#oo####......", ".............."}));
    // Nothing else on the screen changed.
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            drawn += Pixel(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(drawn, 21 + 21);

    // Text colours carry a transparency level: red at 128 over white.
    Fill(gkscreentest::kWhite);
    Paint([&] { screen.DrawText(&thing, GkPosition(0, 0), "C", GkDrawColor(0x80FF0000, 0, 0), font, -1); });
    EXPECT_EQ(Pixel(0, 0), 0x00FF8080U);
    EXPECT_EQ(Pixel(1, 0), gkscreentest::kWhite);
}

TEST_F(TextTest, TextStaysInsideTheThingsClipAndTheInvalidArea)
{
    const GkDrawColor filled(kInk, kPaper, GkDrawColor::kFill);
    // The thing's clip cuts the first glyph's left column and the last glyph's right ones; the
    // invalid area cuts the bottom row.
    GkThing clipped(GkRectangle(2, 0, 8, 29), 2, GkThing::kFrameNone);
    clipped.AddStatus(GkThing::kVisible);
    Paint([&] { screen.DrawText(&clipped, GkPosition(1, 1), "ABD", filled, font, -1); }, GkRectangle(0, 0, 39, 2));
    EXPECT_EQ(Picture(GkRectangle(0, 0, 10, 4), kTextLegend),
              (Rows{"...........", "..o####oo..", "..##o#o##..", "...........", "..........."}));

    // The count ends the drawing: a reference counts one character.
    Fill(0);
    Paint([&] { screen.DrawText(&thing, GkPosition(0, 0), "&#65;B&#67;D", filled, font, 2); });
    EXPECT_EQ(Picture(GkRectangle(0, 0, 6, 2), kTextLegend), (Rows{"#o###..", "o##o#..", "##oo#.."}));
}

TEST_F(TextTest, NothingIsReadBelowAPageOrDrawnBelowTheFont)
{
    const GkDrawColor filled(kInk, kPaper, GkDrawColor::kFill);
    // 'E' lives on a page two rows high; the text is as high as the first page (three rows), and
    // the row missing from E's page counts as clear.
    Paint([&] { screen.DrawText(&thing, GkPosition(0, 0), "EA", filled, font, -1); });
    EXPECT_EQ(Picture(GkRectangle(0, 0, 5, 3), kTextLegend), (Rows{"#o##o.", "o#oo#.", "ooo##.", "......"}));

    // A view higher than the font is lowered to the font's rows.
    Fill(0);
    screen.DrawTextView(GkPosition(0, 0), "A", filled, font, -1, GkRectangle(0, 0, 3, 5));
    EXPECT_EQ(Picture(GkRectangle(0, 0, 3, 5), kTextLegend), (Rows{"#o..", "o#..", "##..", "....", "....", "...."}));
}

TEST_F(TextTest, TextForNoThingIsDrawnOutsideAPassButOnlyOnTheScreen)
{
    const GkDrawColor filled(kInk, kPaper, GkDrawColor::kFill);
    // No pass is open; the text reaches past the right and the bottom edge, and past the left and
    // the top one: only its part on the screen is drawn (a write past the frame buffer would stop
    // the sanitizer build, one past a row's end would show at the start of the next row).
    screen.DrawText(nullptr, GkPosition(kWidth - 3, kHeight - 2), "DD", filled, font, -1);
    screen.DrawText(nullptr, GkPosition(-2, -1), "BA", filled, font, -1);
    EXPECT_EQ(Picture(GkRectangle(kWidth - 4, kHeight - 3, kWidth - 1, kHeight - 1), kTextLegend),
              (Rows{"....", ".#oo", ".o##"}));
    EXPECT_EQ(Picture(GkRectangle(0, 0, 3, 2), kTextLegend), (Rows{"#o#.", "###.", "...."}));
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            drawn += Pixel(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(drawn, 12);
}

TEST(GkBuiltInFonts, HoldTheCodesOfATextAndTheEuroSign)
{
    L32Screen screen(GkRectangle(0, 0, 39, 19));
    for (const auto& [font, rows] : {std::pair{GkBuiltInFont13(), 13}, std::pair{GkBuiltInFont16(), 16}}) {
        SCOPED_TRACE(rows);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(screen.TextHeight("A", font), rows);
        EXPECT_EQ(font->ascent + font->descent, rows);
        EXPECT_EQ(font->first, 32);
        EXPECT_EQ(font->last, 255);
        ASSERT_NE(font->next, nullptr);
        EXPECT_EQ(font->next->first, 0x20AC);
        EXPECT_EQ(font->next->last, 0x20AC);
        EXPECT_EQ(font->next->height, rows);
        EXPECT_EQ(font->next->next, nullptr);
        // Every glyph lies inside its page's strip.
        for (const GkFont* page = font; page != nullptr; page = page->next) {
            for (int i = 0; i <= page->last - page->first; ++i) {
                ASSERT_LE(page->offsets[i], page->offsets[i + 1]) << page->first + i;
            }
            EXPECT_LE(page->offsets[page->last - page->first + 1], page->bytesPerRow * 8);
        }
        // Each printable ASCII character has a glyph with ink; the space has width but no ink.
        for (int code = 32; code <= 126; ++code) {
            const char text[] = {static_cast<char>(code), '\0'};
            SCOPED_TRACE(code);
            ASSERT_GT(screen.TextWidth(text, font, -1), 0);
            screen.HorizontalLine(0, 39, 0, 0, 20);
            screen.DrawText(nullptr, GkPosition(1, 1), text, GkDrawColor(kInk, kPaper, GkDrawColor::kFill), font, -1);
            int ink = 0;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 40; ++x) {
                    ink += screen.ReadPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == kInk ? 1 : 0;
                }
            }
            EXPECT_EQ(ink > 0, code != ' ');
        }
        const int euro = screen.TextWidth("\x80", font, -1);
        EXPECT_GT(euro, 0);
        EXPECT_EQ(screen.TextWidth("&#8364;", font, -1), euro);
        EXPECT_EQ(screen.TextWidth("A&#65;B", font, -1),
                  2 * screen.TextWidth("A", font, -1) + screen.TextWidth("B", font, -1));
        EXPECT_EQ(screen.TextWidth("\xE4", font, -1), screen.TextWidth("&#228;", font, -1));
    }
    EXPECT_GT(screen.TextWidth("Hello", GkBuiltInFont16(), -1), screen.TextWidth("Hello", GkBuiltInFont13(), -1));
}

TEST_F(ScreenTest, BuiltInTextKeepsItsPixelsInsideItsBox)
{
    // A reference picture of the 13-row font (a change of the font tool's rendering shows here),
    // and nothing outside the text's box.
    const GkFont* font = GkBuiltInFont13();
    const std::int16_t width = screen.TextWidth("Hg", font, -1);
    Paint([&] { screen.DrawText(&thing, GkPosition(3, 2), "Hg", GkDrawColor(kInk, 0, 0), font, -1); });
    const Rows picture = Picture(kWhole, {{0, '.'}, {kInk, '#'}});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (x < 3 || x >= 3 + width || y < 2 || y >= 2 + 13) {
                ASSERT_EQ(picture[y][x], '.') << x << "," << y;
            }
        }
    }
    EXPECT_EQ(Picture(GkRectangle(3, 2, 3 + width - 1, 14), {{0, '.'}, {kInk, '#'}}),
              (Rows{"..............", "..............", "..............", ".#....#.......", ".#....#.......",
                    ".#....#...####", ".######..#...#", ".#....#..#...#", ".#....#..#...#", ".#....#...####",
                    ".............#", "..........###.", ".............."}));
}

} // namespace
