// The window screen: what a drawing pass hands to the window (exactly the changed area, never the
// screen's hidden last row) and the PNG copy of an area of the display copy.
#include "ui/UUIWin32/CGkWinScreen32Bit.h"
#include "ui/UUIWin32/IScreenWindow.h"

#include "gui_kit/testsupport/GkPng.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using UUIWin32::CGkWinScreen32Bit;

struct Shown {
    std::int32_t left, top, width, height;
    std::uint32_t firstPixel; // the display copy's pixel at (left, top) when it was shown
    bool operator==(const Shown& other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "(" << shown.left << ", " << shown.top << ") " << shown.width << " x " << shown.height;
}

class RecordingWindow : public UUIWin32::IScreenWindow {
public:
    void present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                 std::int32_t width, std::int32_t height) override
    {
        shown.push_back({left, top, width, height, pixels[static_cast<std::size_t>(top) * stride + left]});
    }
    std::vector<Shown> shown;
};

// A window that keeps its own display copy of a client area `width` x 272, as the platform's does;
// it can drop it, as a closed window does.
class KeepingWindow : public UUIWin32::IScreenWindow {
public:
    explicit KeepingWindow(std::int32_t width) : width(width), pixels(static_cast<std::size_t>(width) * 272, 0u) {}
    void present(const std::uint32_t* from, std::int32_t stride, std::int32_t left, std::int32_t top, std::int32_t w,
                 std::int32_t h) override
    {
        sources.push_back(from);
        shown.push_back({left, top, w, h, from[static_cast<std::size_t>(top) * stride + left]});
        for (std::int32_t y = top; y < top + h; ++y) {
            for (std::int32_t x = left; x < std::min(left + w, width); ++x) {
                pixels[static_cast<std::size_t>(y) * width + x] = from[static_cast<std::size_t>(y) * stride + x];
            }
        }
    }
    Kept kept() const override { return keeps ? Kept{pixels.data(), width, width, 272} : Kept{}; }
    std::int32_t width;
    std::vector<std::uint32_t> pixels;
    bool keeps = true;
    std::vector<const std::uint32_t*> sources;
    std::vector<Shown> shown;
};

// The window adapter's rectangle for a 480 x 272 client area: one row more than the window.
const GkRectangle kScreenOf480x272(0, 0, 479, 272);

// One drawing pass that fills the rectangle with the colour, as the kit's primitives do.
void drawPass(CGkWinScreen32Bit& screen, const GkRectangle& rect, std::uint32_t colour)
{
    screen.BeginDraw(nullptr);
    screen.Invalidate(rect);
    screen.HorizontalLine(rect.left, rect.right, rect.top, colour, static_cast<std::int16_t>(rect.Height()));
    screen.EndDraw();
}

} // namespace

TEST(WinScreen, ShowsTheWholeScreenOnceWithoutItsHiddenLastRow)
{
    RecordingWindow window;
    CGkWinScreen32Bit screen(kScreenOf480x272, &window);
    EXPECT_EQ(screen.Width(), 480);
    EXPECT_EQ(screen.Height(), 273);
    ASSERT_EQ(window.shown.size(), 1U);
    EXPECT_EQ(window.shown[0], (Shown{0, 0, 480, 272, 0}));

    // A whole-screen pass shows rows 0 to 271 of the 273.
    window.shown.clear();
    drawPass(screen, GkRectangle(0, 0, 479, 272), 0x00123456);
    ASSERT_EQ(window.shown.size(), 1U);
    EXPECT_EQ(window.shown[0], (Shown{0, 0, 480, 272, 0}));
    EXPECT_EQ(window.shown[0].firstPixel, 0x00123456U) << "the display copy is filled before it is shown";
}

TEST(WinScreen, ShowsExactlyTheChangedAreaCutToTheScreen)
{
    struct Case {
        GkRectangle invalid;
        Shown expected; // width 0: nothing is shown
    };
    const Case cases[] = {
        {GkRectangle(100, 50, 109, 59), {100, 50, 10, 10, 0}},
        {GkRectangle(470, 265, 520, 300), {470, 265, 10, 7, 0}}, // reaches the hidden row
        {GkRectangle(-5, -5, 4, 4), {0, 0, 5, 5, 0}},
        {GkRectangle(0, 272, 479, 272), {0, 0, 0, 0, 0}}, // the hidden row alone
        {GkRectangle(500, 10, 510, 20), {0, 0, 0, 0, 0}}, // off the screen
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        CGkWinScreen32Bit screen(kScreenOf480x272, &window);
        window.shown.clear();
        screen.BeginDraw(nullptr);
        screen.Invalidate(c.invalid);
        screen.EndDraw();
        if (c.expected.width == 0) {
            EXPECT_TRUE(window.shown.empty()) << c.expected;
        } else {
            ASSERT_EQ(window.shown.size(), 1U) << c.expected;
            EXPECT_EQ(window.shown[0], c.expected);
        }
    }

    // Nested passes show once, at the end of the outermost; a pass without changes shows nothing.
    RecordingWindow window;
    CGkWinScreen32Bit screen(kScreenOf480x272, &window);
    window.shown.clear();
    screen.BeginDraw(nullptr);
    drawPass(screen, GkRectangle(100, 50, 109, 59), 0x00FF0000);
    EXPECT_TRUE(window.shown.empty());
    screen.EndDraw();
    ASSERT_EQ(window.shown.size(), 1U);
    EXPECT_EQ(window.shown[0].firstPixel, 0x00FF0000U);
    screen.BeginDraw(nullptr);
    screen.EndDraw();
    EXPECT_EQ(window.shown.size(), 1U);
}

TEST(WinScreen, CopiesTheDisplayCopyOfAnAreaToAPng)
{
    uuiwintest::TemporaryRoot dir;
    CGkWinScreen32Bit screen(kScreenOf480x272, nullptr);
    drawPass(screen, GkRectangle(0, 0, 479, 272), 0x00204060);
    drawPass(screen, GkRectangle(100, 50, 109, 59), 0x00FF8000);
    // Drawn but not yet shown: the copy is of what the window shows.
    screen.Invalidate(GkRectangle(0, 0, 9, 9));
    screen.HorizontalLine(0, 9, 0, 0x00FFFFFF, 10);

    const std::string whole = dir.path() + "/whole.png";
    ASSERT_TRUE(screen.copyToFile(GkRectangle(0, 0, 479, 272), whole));
    gktest::Picture picture;
    ASSERT_TRUE(gktest::readPng(whole, picture));
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 272);
    const gktest::Picture shown = gktest::DisplayPicture(screen);
    for (int y = 0; y < 272; ++y) {
        for (int x = 0; x < 480; ++x) {
            ASSERT_EQ(picture.At(x, y), shown.At(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(picture.At(0, 0), 0x00204060U);
    EXPECT_EQ(picture.At(100, 50), 0x00FF8000U);

    const std::string part = dir.path() + "/part.png";
    ASSERT_TRUE(screen.copyToFile(GkRectangle(95, 45, 109, 59), part));
    ASSERT_TRUE(gktest::readPng(part, picture));
    EXPECT_EQ(picture.width, 15);
    EXPECT_EQ(picture.height, 15);
    EXPECT_EQ(picture.At(0, 0), 0x00204060U);
    EXPECT_EQ(picture.At(5, 5), 0x00FF8000U);

    EXPECT_FALSE(screen.copyToFile(GkRectangle(600, 0, 700, 10), dir.path() + "/none.png"));
    EXPECT_FALSE(screen.copyToFile(GkRectangle(0, 0, 10, 10), dir.path() + "/no/such/folder/x.png"));
}

// A window with a display copy of its own is handed each pass once, straight from the drawing
// surface (the same area rules); the PNG is read from the window's copy; once the window drops its
// copy, the screen's own display copy takes over with everything drawn.
TEST(WinScreen, AWindowKeepingItsOwnCopyIsHandedEachPassOnceFromTheDrawingSurface)
{
    KeepingWindow window(480);
    CGkWinScreen32Bit screen(kScreenOf480x272, &window);
    ASSERT_EQ(window.shown.size(), 1U);
    drawPass(screen, GkRectangle(0, 0, 479, 272), 0x00204060);
    drawPass(screen, GkRectangle(100, 50, 109, 59), 0x00FF8000);
    ASSERT_EQ(window.shown.size(), 3U);
    EXPECT_EQ(window.shown[1], (Shown{0, 0, 480, 272, 0}));
    EXPECT_EQ(window.shown[2], (Shown{100, 50, 10, 10, 0}));
    EXPECT_EQ(window.shown[2].firstPixel, 0x00FF8000U);
    EXPECT_NE(window.sources[2], screen.DisplayPixels()) << "not from the screen's display copy";
    EXPECT_EQ(screen.DisplayPixels()[50 * 480 + 100], 0U) << "the screen's display copy is not written: one copy";

    uuiwintest::TemporaryRoot dir;
    // Drawn but not yet shown: the copy is of what the window shows.
    screen.Invalidate(GkRectangle(0, 0, 9, 9));
    screen.HorizontalLine(0, 9, 0, 0x00FFFFFF, 10);
    const std::string part = dir.path() + "/part.png";
    ASSERT_TRUE(screen.copyToFile(GkRectangle(0, 0, 109, 59), part));
    gktest::Picture picture;
    ASSERT_TRUE(gktest::readPng(part, picture));
    EXPECT_EQ(picture.width, 110);
    EXPECT_EQ(picture.height, 60);
    EXPECT_EQ(picture.At(0, 0), 0x00204060U);
    EXPECT_EQ(picture.At(105, 55), 0x00FF8000U);

    // The window is gone: the screen's display copy holds what was drawn.
    window.keeps = false;
    const std::string after = dir.path() + "/after.png";
    ASSERT_TRUE(screen.copyToFile(GkRectangle(0, 0, 479, 272), after));
    ASSERT_TRUE(gktest::readPng(after, picture));
    EXPECT_EQ(picture.height, 272);
    EXPECT_EQ(picture.At(105, 55), 0x00FF8000U);
    EXPECT_EQ(picture.At(300, 200), 0x00204060U);
    drawPass(screen, GkRectangle(200, 100, 209, 109), 0x00112233);
    EXPECT_EQ(screen.DisplayPixels()[100 * 480 + 200], 0x00112233U);
    EXPECT_EQ(window.sources.back(), screen.DisplayPixels());
}

// The client area of a window that keeps its copy can be narrower than the screen's width, which
// is rounded up to a multiple of 4: the PNG takes the window's columns.
TEST(WinScreen, ThePngOfANarrowerKeepingWindowHasItsColumns)
{
    uuiwintest::TemporaryRoot dir;
    KeepingWindow window(478);
    CGkWinScreen32Bit screen(GkRectangle(0, 0, 477, 272), &window);
    ASSERT_EQ(screen.Width(), 480);
    drawPass(screen, GkRectangle(0, 0, 479, 272), 0x00204060);
    const std::string whole = dir.path() + "/whole.png";
    ASSERT_TRUE(screen.copyToFile(GkRectangle(0, 0, 479, 272), whole));
    gktest::Picture picture;
    ASSERT_TRUE(gktest::readPng(whole, picture));
    EXPECT_EQ(picture.width, 478);
    EXPECT_EQ(picture.height, 272);
    EXPECT_EQ(picture.At(477, 271), 0x00204060U);
}
