#include "gui_kit/core/tests/GkTestKit.h"
#include "gui_kit/screen/tests/GkScreenTestKit.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using gkscreentest::ScreenTest;
using gkscreentest::kBlue;
using gkscreentest::kRed;
using gkscreentest::kWhite;

constexpr std::uint32_t kBack = 0x00123456;

struct FormatCase {
    const char* what;
    std::uint8_t flags;
    std::uint8_t bitsPerPixel;
    std::uint16_t width;
    std::uint16_t height;
    std::uint32_t transparent;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> expected; // row by row; kBack where nothing is drawn
};

std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }
    return bytes;
}

TEST_F(ScreenTest, BitmapsOfEveryFormatSkipTheirTransparentPixels)
{
    std::array<std::uint32_t, 256> palette{};
    palette[0] = 0x00AABBCC;
    palette[1] = 0x00111111;
    const std::uint8_t own = GkBitmap::kOwnPalette;
    const std::uint8_t transparent = GkBitmap::kTransparent;
    const FormatCase cases[] = {
        {"own palette", own | transparent, 8, 3, 1, 1, {0, 1, 0}, {0xAABBCC, kBack, 0xAABBCC}},
        {"own palette, no transparency", own, 8, 3, 1, 1, {0, 1, 0}, {0xAABBCC, 0x111111, 0xAABBCC}},
        // The screen's palette table: 0xE0 red, 0x1C green, 3 blue (here the transparent index).
        {"palette table", 0, 8, 3, 1, 3, {0xE0, 3, 0x1C}, {kRed, kBack, 0x00FF00}},
        {"run-length coded",
         GkBitmap::kRunLength,
         8,
         3,
         3,
         0xFE,
         {0x02, 0xE0, 0x82, 3, 0xFE, 0xE0, 0x01, 0xFE, 0x80, 3},
         {kRed, kRed, kRed, kBlue, kBack, kRed, kBack, kBack, kBlue}},
        {"5-6-5", transparent, 16, 3, 1, 0x07E0, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}, {0xF80000, kBack, 0x0000F8}},
        {"32-bit", 0, 32, 3, 1, 0x00FFFFFE, Words({0x010203, 0xFFFFFE, 0x040506}), {0x010203, 0xFFFFFE, 0x040506}},
        {"32-bit with transparency",
         transparent,
         32,
         3,
         1,
         0x00FFFFFE,
         Words({0x010203, 0xFFFFFE, 0x040506}),
         {0x010203, kBack, 0x040506}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.bytes;
        GkBitmap bitmap;
        bitmap.flags = c.flags;
        bitmap.bitsPerPixel = c.bitsPerPixel;
        bitmap.width = c.width;
        bitmap.height = c.height;
        bitmap.transparent = c.transparent;
        bitmap.data = bytes.data();
        bitmap.palette = palette.data();
        Fill(kBack);
        Paint([&] { screen.Bitmap(&thing, GkPosition(1, 1), &bitmap, false); });
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(Pixel(1 + x, 1 + y), c.expected[static_cast<std::size_t>(y * c.width + x)]) << x << "," << y;
            }
            EXPECT_EQ(Pixel(1 + c.width, 1 + y), kBack);
        }
    }
}

TEST_F(ScreenTest, RunLengthRowsAboveAndColumnsLeftOfTheViewAreDecodedButNotDrawn)
{
    std::uint8_t bytes[] = {0x02, 0xE0, 0x82, 3, 0xFE, 0xE0, 0x01, 0xFE, 0x80, 3};
    GkBitmap bitmap;
    bitmap.flags = GkBitmap::kRunLength;
    bitmap.bitsPerPixel = 8;
    bitmap.width = 3;
    bitmap.height = 3;
    bitmap.transparent = 0xFE;
    bitmap.data = bytes;
    GkThing corner(GkRectangle(2, 2, 39, 29), 2, GkThing::kFrameNone);
    corner.AddStatus(GkThing::kVisible);
    Fill(kBack);
    Paint([&] { screen.Bitmap(&corner, GkPosition(1, 1), &bitmap, false); });
    EXPECT_EQ(Picture(GkRectangle(1, 1, 3, 3), {{kBack, '.'}, {kRed, 'r'}, {kBlue, 'b'}}),
              (std::vector<std::string>{"...", "..r", "..b"}));
}

TEST_F(ScreenTest, BitmapFillTilesTheRectangleOnly)
{
    std::uint32_t pixels[] = {1, 2, 3, 4, 5, 6};
    GkBitmap tile;
    tile.bitsPerPixel = 32;
    tile.width = 3;
    tile.height = 2;
    tile.data = pixels;
    Fill(kBack);
    Paint([&] { screen.BitmapFill(&thing, GkRectangle(1, 1, 7, 4), &tile); });
    for (int y = 0; y <= 5; ++y) {
        for (int x = 0; x <= 8; ++x) {
            const bool inside = x >= 1 && x <= 7 && y >= 1 && y <= 4;
            const std::uint32_t expected = inside ? pixels[((y - 1) % 2) * 3 + (x - 1) % 3] : kBack;
            EXPECT_EQ(Pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(ScreenTest, CapturesCopyAreasThatRestoreAndMovesPutBack)
{
    Fill(0);
    Paint([&] {
        for (int y = 2; y <= 4; ++y) {
            for (int x = 2; x <= 4; ++x) {
                screen.PutPixel(&thing, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                static_cast<std::uint32_t>(x * 16 + y));
            }
        }
    });
    const auto expectCopyAt = [this](int left, int top) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(Pixel(left + x, top + y), static_cast<std::uint32_t>((x + 2) * 16 + y + 2))
                    << "copy at " << left << "," << top << ": " << x << "," << y;
            }
        }
    };

    GkCapture capture;
    screen.Capture(capture, GkRectangle(2, 2, 4, 4));
    ASSERT_TRUE(capture.IsValid());
    EXPECT_EQ(capture.GetBitmap()->flags, GkBitmap::kScreenMade);
    EXPECT_EQ(capture.GetBitmap()->width, 3);
    capture.MoveTo(GkPosition(20, 10));
    screen.Restore(&thing, capture, true);
    expectCopyAt(20, 10);

    Paint([&] {
        screen.RectMove(&thing, GkRectangle(2, 2, 4, 4), GkPosition(10, 2));
        screen.RectMoveByCapture(&thing, GkRectangle(2, 2, 4, 4), GkPosition(2, 10));
    });
    expectCopyAt(10, 2);
    expectCopyAt(2, 10);

    // An area reaching past the top-left corner starts at it; one wholly outside takes nothing.
    screen.Capture(capture, GkRectangle(-3, -2, 1, 1));
    EXPECT_TRUE(capture.IsValid());
    EXPECT_EQ(capture.Area(), GkRectangle(0, 0, 1, 1));
    screen.Capture(capture, GkRectangle(50, 0, 60, 5));
    EXPECT_FALSE(capture.IsValid());
    screen.Restore(&thing, capture, true);
}

TEST(GkCaptureBuffer, GrowsToExactlyTheAskedSizeAndKeepsItForSmallerRequests)
{
    GkCapture capture;
    ASSERT_TRUE(capture.Realloc(64));
    const void* first = capture.GetBitmap()->data;
    ASSERT_TRUE(capture.Realloc(16));
    EXPECT_EQ(capture.GetBitmap()->data, first);
    ASSERT_TRUE(capture.Realloc(65));
    EXPECT_NE(capture.GetBitmap()->data, nullptr);
}

TEST_F(ScreenTest, DrawingIntoABitmapSkipsTheVisibilityTestAndLeavesTheFrameBuffer)
{
    EXPECT_EQ(screen.CreateBitmap(0, 3, true), nullptr);
    GkBitmap* plain = screen.CreateBitmap(4, 3, false);
    GkBitmap* clear = screen.CreateBitmap(2, 2, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(plain->flags, GkBitmap::kScreenMade);
    EXPECT_EQ(clear->flags, GkBitmap::kScreenMade | GkBitmap::kTransparent);
    EXPECT_EQ(static_cast<std::uint32_t*>(clear->data)[3], GkBitmap::kScreenTransparent);

    GkThing hidden(kWhole, 2, GkThing::kFrameNone);
    screen.BeginDraw(&hidden, plain);
    ASSERT_TRUE(screen.DrawingIntoBitmap());
    screen.BeginDraw(&hidden, clear); // ignored while one is active
    screen.Rectangle(&hidden, GkRectangle(-5, -5, 50, 50), GkDrawColor(kRed, kRed, GkDrawColor::kFill), 0);
    screen.EndDraw(plain);
    EXPECT_FALSE(screen.DrawingIntoBitmap());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(static_cast<std::uint32_t*>(plain->data)[i], kRed) << i;
    }
    EXPECT_EQ(static_cast<std::uint32_t*>(clear->data)[0], GkBitmap::kScreenTransparent);
    EXPECT_EQ(Pixel(0, 0), 0U);

    Paint([&] { screen.Bitmap(&thing, GkPosition(5, 5), plain, false); });
    EXPECT_EQ(Pixel(8, 7), kRed);
    EXPECT_EQ(Pixel(9, 7), 0U);

    // Only a 32-bit bitmap has rows the screen can draw on.
    std::uint8_t bytes[12] = {};
    GkBitmap narrow;
    narrow.bitsPerPixel = 8;
    narrow.width = 4;
    narrow.height = 3;
    narrow.data = bytes;
    screen.BeginDraw(&hidden, &narrow);
    EXPECT_FALSE(screen.DrawingIntoBitmap());

    screen.DestroyBitmap(plain);
    screen.DestroyBitmap(clear);
    // Pixels the record does not own stay with their owner.
    auto* borrowed = new GkBitmap(narrow);
    borrowed->flags = GkBitmap::kForeignPixels;
    screen.DestroyBitmap(borrowed);
}

TEST(GkScreenBase, MakesEightBitBitmaps)
{
    gktest::RecordingScreen screen;
    GkBitmap* clear = screen.CreateBitmap(3, 2, true);
    GkBitmap* plain = screen.CreateBitmap(3, 2, false);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(clear->bitsPerPixel, 8);
    EXPECT_EQ(clear->flags, GkBitmap::kTransparent);
    EXPECT_EQ(plain->flags, 0);
    EXPECT_EQ(clear->transparent, GkBitmap::kScreenTransparent);
    EXPECT_EQ(static_cast<std::uint8_t*>(clear->data)[5], 0xFE);
    EXPECT_EQ(static_cast<std::uint8_t*>(plain->data)[5], 0);
    screen.DestroyBitmap(clear);
    screen.DestroyBitmap(plain);
}

TEST_F(ScreenTest, PointerTableHoldsTheArrowAndFiveFreeSlots)
{
    const GkBitmap* arrow = screen.PointerShape(0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->width, 12);
    EXPECT_EQ(arrow->height, 20);
    EXPECT_EQ(arrow->bitsPerPixel, 8);
    const auto* indexes = static_cast<const std::uint8_t*>(arrow->data);
    EXPECT_EQ(indexes[0], 0); // the hot spot (0, 0) is on the outline
    for (int i = 0; i < 12 * 20; ++i) {
        EXPECT_TRUE(indexes[i] == 0 || indexes[i] == 15 || indexes[i] == 255) << i;
    }
    EXPECT_EQ(screen.GetPointerType(), 0);

    GkBitmap shape;
    for (int slot = GkScreen::kFirstFreePointer; slot < GkScreen::kPointerSlots; ++slot) {
        EXPECT_EQ(screen.AddPointerType(&shape, 1, 2), slot);
        EXPECT_EQ(screen.PointerShape(slot), &shape);
    }
    EXPECT_EQ(screen.AddPointerType(&shape, 1, 2), 0);
    for (int slot = 1; slot < GkScreen::kFirstFreePointer; ++slot) {
        EXPECT_EQ(screen.PointerShape(slot), nullptr) << slot;
    }

    screen.ShowPointer(true);
    EXPECT_TRUE(screen.PointerShown());
    screen.ShowPointer(false);
    EXPECT_FALSE(screen.PointerShown());
}

} // namespace

namespace {

// A pattern with a different colour in every pixel.
std::uint32_t PatternAt(int x, int y)
{
    return static_cast<std::uint32_t>(0x00100000 + x * 256 + y);
}

struct EightBitFillCase {
    const char* what;
    std::uint8_t flags;
    std::uint32_t transparent;
    GkRectangle rect;
    GkRectangle invalid;
};

} // namespace

TEST_F(ScreenTest, EightBitFillsPutEachTilePixelInsideTheRectangleAndTheInvalidArea)
{
    // Three rows of five: index 0 is the transparent one of the cases that have one.
    const std::uint8_t indexes[] = {1, 2, 0, 3, 1, 0, 0, 2, 2, 3, 3, 1, 2, 0, 1};
    const std::uint8_t rgb[] = {0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    const std::uint32_t own[256] = {0x00A0A0A0, 0x00010203, 0x00040506, 0x00070809};
    const EightBitFillCase cases[] = {
        {"screen palette, index 0 drawn", 0, 7, GkRectangle(1, 2, 30, 20), kWhole},
        {"screen palette, transparent index", 0, 0, GkRectangle(3, 1, 37, 26), kWhole},
        {"own palette with transparency", GkBitmap::kOwnPalette | GkBitmap::kTransparent, 0, GkRectangle(0, 0, 39, 29),
         kWhole},
        {"own palette without transparency", GkBitmap::kOwnPalette, 0, GkRectangle(2, 3, 12, 5), kWhole},
        {"rectangle past the screen's corner", 0, 7, GkRectangle(-4, -3, 8, 9), kWhole},
        {"cut by the invalid area", 0, 0, GkRectangle(1, 1, 35, 25), GkRectangle(7, 6, 20, 13)},
    };
    for (const EightBitFillCase& c : cases) {
        SCOPED_TRACE(c.what);
        screen.SetPalette(0, 4, rgb);
        GkBitmap tile;
        tile.flags = c.flags;
        tile.bitsPerPixel = 8;
        tile.width = 5;
        tile.height = 3;
        tile.transparent = c.transparent;
        tile.data = const_cast<std::uint8_t*>(indexes);
        tile.palette = own;
        Fill(kBack);
        Paint([&] { screen.BitmapFill(&thing, c.rect, &tile); }, c.invalid);
        const bool ownPalette = (c.flags & GkBitmap::kOwnPalette) != 0;
        const bool transparency = (c.flags & GkBitmap::kTransparent) != 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::uint32_t expected = kBack;
                if (c.rect.Contains(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) &&
                    c.invalid.Contains(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) {
                    const std::uint8_t index = indexes[((y - c.rect.top) % 3) * 5 + (x - c.rect.left) % 5];
                    const bool skipped = ownPalette ? transparency && index == c.transparent : index == c.transparent;
                    if (!skipped) {
                        expected = ownPalette ? own[index]
                                              : (std::uint32_t{rgb[3 * index]} << 16) |
                                                    (std::uint32_t{rgb[3 * index + 1]} << 8) | rgb[3 * index + 2];
                    }
                }
                ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
                ASSERT_EQ(Shown(x, y), expected) << x << "," << y;
            }
        }
    }
}

namespace {

struct MovePassCase {
    const char* what;
    GkRectangle source;
    GkPosition target;
    GkRectangle invalid;
    // Part of the target lies outside the invalid area: moved on the surface, not yet shown.
    bool hidesPart;
};

} // namespace

// A move in a pass of its own leaves the surface and the display copy as a move inside an open
// pass does, also where the move reaches past what the pass shows.
TEST_F(ScreenTest, MovePassesLeaveSurfaceAndDisplayAsAMoveInsideAPass)
{
    const MovePassCase cases[] = {
        {"rows down", GkRectangle(0, 0, 39, 25), GkPosition(0, 4), kWhole, false},
        {"rows up", GkRectangle(2, 5, 33, 29), GkPosition(2, 0), kWhole, false},
        {"columns right", GkRectangle(0, 3, 30, 20), GkPosition(6, 3), kWhole, false},
        {"columns left", GkRectangle(9, 0, 39, 29), GkPosition(1, 0), kWhole, false},
        {"target past the invalid area", GkRectangle(4, 2, 35, 20), GkPosition(4, 7), GkRectangle(0, 0, 39, 14), true},
        {"rows narrower than the invalid area", GkRectangle(10, 0, 25, 20), GkPosition(10, 5), kWhole, false},
        {"invalid area narrower than the rows", GkRectangle(0, 0, 39, 20), GkPosition(0, 5), GkRectangle(10, 0, 25, 29),
         false},
    };
    for (const MovePassCase& c : cases) {
        SCOPED_TRACE(c.what);
        L32Screen inPass(kWhole);
        const auto paintPattern = [this](L32Screen& on) {
            on.Invalidate(kWhole);
            on.BeginDraw(&thing);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    on.PutPixel(&thing, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), PatternAt(x, y));
                }
            }
            on.EndDraw();
        };
        paintPattern(screen);
        paintPattern(inPass);
        screen.Invalidate(c.invalid);
        screen.RectMovePass(&thing, c.source, c.target);
        inPass.Invalidate(c.invalid);
        inPass.BeginDraw(&thing);
        inPass.RectMove(&thing, c.source, c.target);
        inPass.EndDraw();
        EXPECT_EQ(screen.InvalidCount(), 0);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(Pixel(x, y), inPass.ReadPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
                    << x << "," << y;
                ASSERT_EQ(Shown(x, y), inPass.DisplayPixels()[y * inPass.Stride() + x]) << x << "," << y;
            }
        }
        if (c.hidesPart) {
            bool hidden = false;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    hidden = hidden || Pixel(x, y) != Shown(x, y);
                }
            }
            EXPECT_TRUE(hidden);
        }
    }
}

TEST_F(ScreenTest, AMovePassInsideAnOpenPassShowsAtTheOuterEnd)
{
    Fill(kBack);
    Paint([&] { screen.HorizontalLine(0, kWidth - 1, 0, kRed, 2); });
    screen.Invalidate(kWhole);
    screen.BeginDraw(&thing);
    screen.RectMovePass(&thing, GkRectangle(0, 0, kWidth - 1, 9), GkPosition(0, 10));
    EXPECT_EQ(Pixel(5, 10), kRed);
    EXPECT_EQ(Shown(5, 10), kBack);
    screen.EndDraw();
    EXPECT_EQ(Shown(5, 10), kRed);
    EXPECT_EQ(Shown(5, 11), kRed);
    EXPECT_EQ(Shown(5, 12), kBack);
}
