// The caption button on a headless kit session: where its text lands, released and pressed, in
// each alignment, in grey while disabled, and what a new text invalidates. The text is compared
// with the same text drawn by a reference thing at the expected point.
#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using gktest::ControlsSession;

constexpr std::uint16_t kCaptionId = 4;
// 20 pixels wide in the 13-pixel font.
const char* const kCaption = "Dim";
// The reference text is drawn this far to the right of the button.
constexpr std::int16_t kProbeShift = 200;

struct CaptionCase {
    const char* name;
    GkRectangle rect;
    std::uint16_t style;
    bool pressed;
    // The text's top-left corner.
    std::int16_t x;
    std::int16_t y;
    std::uint32_t colour;
};

TEST(GkCaptionButton, PlacesItsTextByAlignmentAndMovesItWhenPressed)
{
    constexpr std::uint16_t on = GkPushButton::kEnabled;
    constexpr std::uint32_t black = 0x000000;
    constexpr std::uint32_t grey = 0x808080;
    const GkRectangle wide(0, 40, 59, 69);
    // Released, the client area of the wide button is (1, 41) to (57, 67): 57 x 27 pixels;
    // pressed, (2, 42) to (58, 68). The text is 13 pixels high.
    const CaptionCase cases[] = {
        {"centred", wide, on, false, 19, 48, black},
        {"centred pressed", wide, on, true, 20, 49, black},
        {"left", wide, on | GkPushButton::kAlignLeft, false, 2, 48, black},
        {"left pressed", wide, on | GkPushButton::kAlignLeft, true, 3, 49, black},
        {"right", wide, on | GkPushButton::kAlignRight, false, 36, 48, black},
        {"right pressed", wide, on | GkPushButton::kAlignRight, true, 37, 49, black},
        // Client area (2, 42) to (57, 67).
        {"inner highlight", wide, on | GkPushButton::kInnerHighlight, false, 20, 48, black},
        {"disabled", wide, 0, false, 19, 48, grey},
        // A client area 8 rows high: the text starts at its top.
        {"low button", GkRectangle(0, 40, 59, 50), on, false, 19, 41, black},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsSession kit;
        auto* button = kit.Place(new GkCaptionButton(c.rect, kCaption, kCaptionId, c.style));
        ASSERT_EQ(kit.session.Screen().TextWidth(kCaption, button->GetFont(), -1), 20);
        ASSERT_EQ(button->GetFont()->height, 13);
        GkRectangle probeRect = c.rect;
        probeRect.Shift(kProbeShift, 0);
        kit.Place(new gktest::TextProbe(probeRect, 0xC0C0C0, kCaption,
                                        GkPosition(static_cast<std::int16_t>(c.x + kProbeShift), c.y), c.colour,
                                        button->GetFont()));
        if (c.pressed) {
            kit.Pointer(GkMessage::kPointerDown, 30, 45);
            ASSERT_TRUE(button->IsPressed());
        }
        // Inside the edges and shadows.
        GkRectangle inside = c.rect;
        inside.Deflate(2);
        EXPECT_TRUE(gktest::SameInk(kit.session.Shown(), inside, kProbeShift, 0, c.colour));
    }
}

TEST(GkCaptionButton, KeepsOrBorrowsItsTextAndANewTextInvalidatesTheClientArea)
{
    ControlsSession kit;
    std::string caller = "Go";
    auto* borrowing =
        kit.Place(new GkCaptionButton(GkRectangle(0, 0, 59, 29), caller.c_str(), 1, GkPushButton::kEnabled));
    auto* owning = kit.Place(new GkCaptionButton(GkRectangle(0, 40, 59, 69), caller.c_str(), 2,
                                                 GkPushButton::kEnabled | GkPushButton::kOwnText));
    EXPECT_EQ(borrowing->Type(), GkCaptionButton::kCaptionButtonThing);
    EXPECT_EQ(borrowing->GetText(), caller.c_str());
    EXPECT_NE(owning->GetText(), caller.c_str());
    EXPECT_STREQ(owning->GetText(), "Go");
    EXPECT_EQ(borrowing->GetFont(), GkTextHolder::DefaultFont(GkCaptionButton::kCaptionFontIndex));

    // Through the holder's virtual operation, as the kit's users set texts.
    GkTextHolder& holder = *owning;
    holder.SetText("Stop");
    EXPECT_STREQ(owning->GetText(), "Stop");
    EXPECT_EQ(kit.session.Screen().InvalidRect(), owning->ClientRect());
    EXPECT_EQ(kit.session.Screen().InvalidCount(), 1);
    kit.PaintAll();

    // A button that is not shown invalidates nothing.
    kit.panel->Remove(borrowing, false);
    kit.PaintAll();
    borrowing->SetText("Run");
    EXPECT_EQ(kit.session.Screen().InvalidCount(), 0);
    delete borrowing;
}

} // namespace
