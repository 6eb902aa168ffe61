// The image buttons on a headless kit session: the bitmap centred in the face's client area,
// one pixel right and down while pressed and clipped to the client area; the press button that
// reports at the press without the pressed look or a capture.
#include "gui_kit/controls/GkImageButton.h"
#include "gui_kit/controls/GkImagePressButton.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/screen/GkBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gktest::ControlsSession;

constexpr std::uint16_t kImageId = 9;
// 20 x 16 pixels: the released client area is (11, 11) to (27, 23), 17 x 13 pixels.
const GkRectangle kImageRect(10, 10, 29, 25);

// A 32-bit bitmap whose pixels the test keeps; each pixel tells its column and row.
struct TestBitmap {
    TestBitmap(std::uint16_t width, std::uint16_t height) : pixels(static_cast<std::size_t>(width) * height)
    {
        for (std::uint16_t y = 0; y < height; ++y) {
            for (std::uint16_t x = 0; x < width; ++x) {
                pixels[static_cast<std::size_t>(y) * width + x] = Colour(x, y);
            }
        }
        bitmap.flags = GkBitmap::kForeignPixels;
        bitmap.bitsPerPixel = 32;
        bitmap.width = width;
        bitmap.height = height;
        bitmap.data = pixels.data();
    }
    static std::uint32_t Colour(int x, int y) { return 0x00200000U | static_cast<std::uint32_t>(x << 8 | y); }

    std::vector<std::uint32_t> pixels;
    GkBitmap bitmap;
};

TEST(GkImageButton, CentresItsBitmapAndMovesItWhenPressed)
{
    ControlsSession kit;
    const TestBitmap picture(5, 3);
    auto* button = kit.Place(new GkImageButton(kImageRect, &picture.bitmap, kImageId, GkPushButton::kEnabled));
    EXPECT_EQ(button->Type(), GkImageButton::kImageButtonThing);
    // 11 + (17 - 5) / 2 = 17, 11 + (13 - 3) / 2 = 16.
    gktest::Picture shown = kit.session.Shown();
    EXPECT_EQ(shown.At(17, 16), TestBitmap::Colour(0, 0));
    EXPECT_EQ(shown.At(21, 18), TestBitmap::Colour(4, 2));
    EXPECT_EQ(shown.At(16, 16), 0xC0C0C0U);
    EXPECT_EQ(shown.At(22, 19), 0xC0C0C0U);

    kit.Pointer(GkMessage::kPointerDown, 20, 20);
    shown = kit.session.Shown();
    EXPECT_EQ(shown.At(18, 17), TestBitmap::Colour(0, 0));
    EXPECT_EQ(shown.At(22, 19), TestBitmap::Colour(4, 2));
    // The released position's first pixel is face again.
    EXPECT_EQ(shown.At(17, 16), 0xC0C0C0U);
    kit.Pointer(GkMessage::kPointerUp, 20, 20);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 1);
    EXPECT_EQ(kit.Pixel(17, 16), TestBitmap::Colour(0, 0));

    // A new bitmap shows at the next drawing, not before.
    const TestBitmap other(1, 1);
    button->SetBitmap(&other.bitmap);
    EXPECT_EQ(kit.Pixel(17, 16), TestBitmap::Colour(0, 0));
    kit.PaintAll();
    EXPECT_EQ(kit.Pixel(17, 16), 0xC0C0C0U);
    EXPECT_EQ(kit.Pixel(19, 17), TestBitmap::Colour(0, 0));
}

TEST(GkImageButton, ABitmapLargerThanTheFaceStaysInsideTheEdges)
{
    ControlsSession kit;
    const TestBitmap picture(40, 40);
    auto* button = kit.Place(new GkImageButton(kImageRect, &picture.bitmap, kImageId, GkPushButton::kEnabled));
    const gktest::Picture shown = kit.session.Shown();
    // The client area shows the bitmap's middle: its corner lies at 11 + (17 - 40) / 2 = 0 and
    // 11 + (13 - 40) / 2 = -2.
    EXPECT_EQ(shown.At(11, 11), TestBitmap::Colour(11, 13));
    EXPECT_EQ(shown.At(27, 23), TestBitmap::Colour(27, 25));
    // The edges are the face's.
    EXPECT_EQ(shown.At(10, 10), 0xFFFFFFU);
    EXPECT_EQ(shown.At(28, 12), 0x808080U);
    EXPECT_EQ(shown.At(29, 25), 0x000000U);
    EXPECT_EQ(shown.At(9, 9), ControlsSession::kPanelColour);
    EXPECT_EQ(button->ClipRect(), kImageRect);
}

TEST(GkImageButton, WithoutBitmapItShowsItsFace)
{
    ControlsSession kit;
    kit.Place(new GkImageButton(kImageRect, nullptr, kImageId, GkPushButton::kEnabled));
    EXPECT_EQ(kit.Pixel(20, 18), 0xC0C0C0U);
    EXPECT_EQ(kit.Pixel(10, 10), 0xFFFFFFU);
}

TEST(GkImagePressButton, ReportsAtThePressWithoutPressedLookOrCapture)
{
    ControlsSession kit;
    const TestBitmap picture(5, 3);
    auto* button = kit.Place(new GkImagePressButton(kImageRect, &picture.bitmap, kImageId));
    EXPECT_EQ(button->Style(), GkPushButton::kEnabled);
    EXPECT_EQ(button->Type(), GkImageButton::kImageButtonThing);
    kit.Pointer(GkMessage::kPointerDown, 20, 20);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(kit.session.Manager().HasCapture());
    EXPECT_EQ(kit.Pixel(17, 16), TestBitmap::Colour(0, 0));
    kit.Pointer(GkMessage::kPointerUp, 20, 20);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 1);

    // Keys are the push button's.
    kit.Key(GkMessage::kKeyDown, 13);
    EXPECT_TRUE(button->IsPressed());
    kit.Key(GkMessage::kKeyUp, 13);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 2);
}

} // namespace
