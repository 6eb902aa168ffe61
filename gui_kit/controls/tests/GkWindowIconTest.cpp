// The window icon's picture: the default icon, run-length coded, drawn on a headless kit through
// the screen's default palette.
#include "gui_kit/controls/GkWindowIcon.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

namespace {

using gktest::ControlsSession;

TEST(GkWindowIcon, DrawsTheDefaultIconAtItsCorner)
{
    ControlsSession kit;
    kit.session.Screen().ResetPalette();
    auto* icon = new GkWindowIcon(static_cast<const GkBitmap*>(nullptr), 3, GkThing::kFrameNone);
    ASSERT_EQ(icon->RealRect(), GkRectangle(0, 0, 31, 28));
    GkMessage place(icon, GkMessage::kResize);
    place.rect = GkRectangle(100, 100, 131, 128);
    icon->Message(place);
    kit.Place(icon);
    const gktest::Picture shown = kit.session.Shown();
    const auto pixel = [&shown](int x, int y) { return shown.At(x, y); };
    // The first and last rows are transparent; the frame is black, the title blue, the body white.
    for (int x = 100; x <= 131; ++x) {
        EXPECT_EQ(pixel(x, 100), ControlsSession::kPanelColour) << x;
        EXPECT_EQ(pixel(x, 101), 0x000000U) << x;
        EXPECT_EQ(pixel(x, 127), 0x000000U) << x;
        EXPECT_EQ(pixel(x, 128), ControlsSession::kPanelColour) << x;
    }
    for (int y = 101; y <= 127; ++y) {
        EXPECT_EQ(pixel(100, y), 0x000000U) << y;
        EXPECT_EQ(pixel(131, y), 0x000000U) << y;
    }
    // Inside, the title, the body and the lines of text show three palette colours, each once.
    const std::uint32_t title = pixel(101, 102);
    const std::uint32_t body = pixel(101, 120);
    const std::uint32_t text = pixel(103, 110);
    EXPECT_NE(title, body);
    EXPECT_NE(body, text);
    EXPECT_NE(text, title);
    EXPECT_EQ(pixel(130, 102), title);
    EXPECT_EQ(pixel(130, 126), body);

    // Without a bitmap the icon outlines its rectangle in light grey.
    icon->SetBitmap(nullptr);
    kit.PaintAll();
    EXPECT_EQ(kit.Pixel(100, 100), 0xC0C0C0U);
    EXPECT_EQ(kit.Pixel(115, 115), ControlsSession::kPanelColour);
}

} // namespace
