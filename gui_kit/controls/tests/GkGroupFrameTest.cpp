// The group frame on a headless kit session: its etched lines around the title, the title grey
// while disabled, the parent's background, enabling and disabling its buttons together, the focus
// handed to a child, and children added and removed.
#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/GkGroupFrame.h"
#include "gui_kit/controls/GkImageButton.h"
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gktest::ControlsSession;

constexpr std::uint32_t kFrameGrey = 0x808080;
constexpr std::uint32_t kFrameWhite = 0xFFFFFF;
constexpr std::uint32_t kFrameBlack = 0x000000;
constexpr std::uint32_t kFramePanel = ControlsSession::kPanelColour;
// "E" is 7 pixels wide and "Tools" 24 in the 13-pixel font: the title's gap in the top line runs
// from x = 27 to 55 and the title starts at x = 29.
const GkRectangle kFrameRect(20, 20, 219, 119);
const GkRectangle kTitleArea(29, 20, 52, 32);
constexpr std::uint16_t kFrameOn = GkGroupFrame::kEnabled;

struct FramePixel {
    std::int16_t x;
    std::int16_t y;
    std::uint32_t colour;
};

TEST(GkGroupFrame, DrawsEtchedLinesAroundItsTitleOnItsParentsBackground)
{
    ControlsSession kit;
    auto* frame = kit.Place(new GkGroupFrame(kFrameRect, "Tools", kFrameOn));
    ASSERT_EQ(kit.session.Screen().TextWidth("E", frame->GetFont(), -1), 7);
    ASSERT_EQ(kit.session.Screen().TextWidth("Tools", frame->GetFont(), -1), 24);
    EXPECT_EQ(frame->Id(), 0);
    EXPECT_EQ(frame->Type(), GkGroupFrame::kGroupFrameThing);
    // Two pixels in, and the top half the title's height (13 / 2) lower: the top line lies at
    // y = 26.
    EXPECT_EQ(frame->ClientRect(), GkRectangle(22, 28, 217, 117));
    EXPECT_EQ(frame->GetColor(0), kFramePanel);
    const FramePixel pixels[] = {
        {20, 26, kFrameGrey},   {27, 26, kFrameGrey},   {28, 26, kFramePanel},  {54, 26, kFramePanel},
        {55, 26, kFrameGrey},   {218, 26, kFrameGrey},  {219, 26, kFrameWhite}, {21, 27, kFrameWhite},
        {27, 27, kFrameWhite},  {28, 27, kFramePanel},  {55, 27, kFrameWhite},  {217, 27, kFrameWhite},
        {218, 27, kFrameGrey},  {20, 60, kFrameGrey},   {21, 60, kFrameWhite},  {20, 119, kFrameWhite},
        {21, 118, kFrameWhite}, {22, 118, kFrameGrey},  {218, 118, kFrameGrey}, {219, 118, kFrameWhite},
        {219, 60, kFrameWhite}, {100, 80, kFramePanel}, {20, 25, kFramePanel},  {100, 25, kFramePanel},
    };
    gktest::Picture shown = kit.session.Shown();
    for (const FramePixel& pixel : pixels) {
        EXPECT_EQ(shown.At(pixel.x, pixel.y), pixel.colour) << "at " << pixel.x << ", " << pixel.y;
    }
    EXPECT_GT(gktest::CountInk(shown, kTitleArea, kFrameBlack), 20);

    // Without a title the top lines run through.
    GkTextHolder& holder = *frame;
    holder.SetText(nullptr);
    kit.PaintAll();
    shown = kit.session.Shown();
    EXPECT_EQ(shown.At(40, 26), kFrameGrey);
    EXPECT_EQ(shown.At(40, 27), kFrameWhite);
    EXPECT_EQ(gktest::CountInk(shown, kTitleArea, kFrameBlack), 0);

    // The background follows the parent's colour.
    kit.panel->SetColor(0, 0x00112233);
    kit.PaintAll();
    EXPECT_EQ(frame->GetColor(0), 0x00112233U);
    EXPECT_EQ(kit.Pixel(100, 80), 0x00112233U);
}

TEST(GkGroupFrame, SwitchesItsButtonsButNotItsOtherChildren)
{
    ControlsSession kit;
    auto* frame = kit.Place(new GkGroupFrame(kFrameRect, "Tools", kFrameOn));
    auto* caption = new GkCaptionButton(GkRectangle(30, 40, 89, 69), "Dim", 11, GkPushButton::kEnabled);
    auto* image = new GkImageButton(GkRectangle(100, 40, 129, 69), nullptr, 12, GkPushButton::kEnabled);
    auto* label =
        new GkTextLabel(GkRectangle(140, 40, 209, 69), "Dim", 13, GkTextLabel::kEnabled | GkThing::kFrameThin);
    // A thing that only carries a button's type byte is left alone.
    auto* impostor = new gktest::SignalPanel(GkRectangle(30, 80, 49, 99), 0x00445566);
    impostor->SetType(GkPushButton::kPushButtonThing);
    frame->Add(caption, false);
    frame->Add(image, false);
    frame->Add(label, false);
    frame->Add(impostor, false);
    kit.PaintAll();
    const GkRectangle captionInside(32, 42, 87, 67);
    EXPECT_GT(gktest::CountInk(kit.session.Shown(), captionInside, kFrameBlack), 20);

    const std::uint16_t enabledStatus = GkThing::kAcceptsPointer | 0x0400;
    const std::uint16_t impostorStatus = impostor->Status();
    frame->Enable(false);
    EXPECT_EQ(frame->Style() & GkGroupFrame::kEnabled, 0);
    EXPECT_EQ(frame->Status() & enabledStatus, 0);
    for (GkPushButton* button : std::vector<GkPushButton*>{caption, image}) {
        EXPECT_EQ(button->Style() & GkPushButton::kEnabled, 0);
        EXPECT_EQ(button->Status() & enabledStatus, 0);
    }
    EXPECT_EQ(label->Style() & GkTextLabel::kEnabled, GkTextLabel::kEnabled);
    EXPECT_TRUE(label->HasStatus(0x0400));
    EXPECT_EQ(impostor->Status(), impostorStatus);
    // The frame redrew itself with its children: caption and title in grey.
    gktest::Picture shown = kit.session.Shown();
    EXPECT_EQ(gktest::CountInk(shown, captionInside, kFrameBlack), 0);
    EXPECT_GT(gktest::CountInk(shown, captionInside, kFrameGrey), 20);
    EXPECT_EQ(gktest::CountInk(shown, kTitleArea, kFrameBlack), 0);
    EXPECT_GT(gktest::CountInk(shown, kTitleArea, kFrameGrey), 20);
    // A disabled button is passed over by the pointer.
    kit.Pointer(GkMessage::kPointerDown, 60, 55);
    kit.Pointer(GkMessage::kPointerUp, 60, 55);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 0);

    // Disabling again changes nothing; enabling restores the look and the clicks.
    frame->Enable(false);
    EXPECT_EQ(kit.session.Screen().InvalidCount(), 0);
    frame->Enable(true);
    EXPECT_EQ(frame->Status() & enabledStatus, enabledStatus);
    EXPECT_EQ(caption->Style() & GkPushButton::kEnabled, GkPushButton::kEnabled);
    EXPECT_EQ(image->Status() & enabledStatus, enabledStatus);
    shown = kit.session.Shown();
    EXPECT_GT(gktest::CountInk(shown, captionInside, kFrameBlack), 20);
    EXPECT_GT(gktest::CountInk(shown, kTitleArea, kFrameBlack), 20);
    // The click goes to the frame, which passes it on to its parent.
    kit.Pointer(GkMessage::kPointerDown, 60, 55);
    EXPECT_TRUE(caption->IsPressed());
    kit.Pointer(GkMessage::kPointerUp, 60, 55);
    EXPECT_FALSE(caption->IsPressed());
    ASSERT_EQ(kit.panel->signals.size(), 1U);
    EXPECT_EQ(kit.panel->signals[0].id, 11);
    EXPECT_EQ(kit.panel->signals[0].signal, GkThing::kSignalPressed);
}

TEST(GkGroupFrame, HandsTheFocusToAChildAndRedrawsWhatARemovedChildLeft)
{
    ControlsSession kit;
    auto* frame = kit.Place(new GkGroupFrame(kFrameRect, "Tools", kFrameOn));
    auto* caption = new GkCaptionButton(GkRectangle(30, 40, 89, 69), "Dim", 11, GkPushButton::kEnabled);
    caption->AddStatus(GkThing::kFrontLayer);
    frame->Add(caption, false);
    EXPECT_FALSE(caption->HasStatus(GkThing::kFrontLayer));
    kit.PaintAll();

    kit.session.Manager().MoveFocusTo(frame);
    EXPECT_EQ(kit.session.Manager().GetInputFocus(), caption);
    EXPECT_TRUE(caption->HasStatus(GkThing::kCurrent));

    // Without a redraw the screen still shows the button; with one the frame's parent draws
    // the frame's background where it was.
    auto* image = new GkImageButton(GkRectangle(100, 40, 129, 69), nullptr, 12, GkPushButton::kEnabled);
    frame->Add(image, true);
    frame->Remove(image, false);
    EXPECT_EQ(image->Parent(), nullptr);
    EXPECT_EQ(kit.Pixel(100, 40), kFrameWhite);
    kit.PaintAll();
    frame->Add(image, true);
    EXPECT_EQ(kit.Pixel(100, 40), kFrameWhite);
    frame->Remove(image, true);
    EXPECT_EQ(kit.Pixel(100, 40), kFramePanel);
    EXPECT_EQ(kit.session.Screen().InvalidCount(), 0);
    // Removing it again does nothing.
    frame->Remove(image, true);
    EXPECT_EQ(image->Parent(), nullptr);
    delete image;
}

} // namespace
