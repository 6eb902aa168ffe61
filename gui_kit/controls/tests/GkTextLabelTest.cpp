// The text label on a headless kit session: a transparent label over another thing, its frame
// and background otherwise, the current colours and signal of an enabled label, the text kept to
// the client area, and what a new text or font invalidates.
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using gktest::ControlsSession;

constexpr std::uint32_t kStripe = 0x00FF8000;
constexpr std::uint32_t kLabelBlack = 0x000000;
constexpr std::uint32_t kLabelWhite = 0xFFFFFF;
constexpr std::uint32_t kLabelBlue = 0x0000BF;
constexpr std::uint16_t kLabelId = 5;
// The label lies over the stripe and reaches beyond it above and below.
const GkRectangle kStripeRect(100, 100, 299, 119);
const GkRectangle kLabelRect(120, 95, 279, 124);

struct BackgroundCase {
    const char* name;
    std::uint16_t style;
    // Inside the label over the stripe, and inside it over the panel.
    std::uint32_t overStripe;
    std::uint32_t overPanel;
    // The label's top-left corner.
    std::uint32_t corner;
};

TEST(GkTextLabel, ATransparentLabelLeavesWhatLiesBeneathVisible)
{
    constexpr std::uint32_t panel = ControlsSession::kPanelColour;
    constexpr std::uint16_t on = GkTextLabel::kEnabled;
    constexpr std::uint16_t transparent = GkTextLabel::kTransparent;
    const BackgroundCase cases[] = {
        {"transparent without frame", on | transparent | GkThing::kFrameNone, kStripe, panel, panel},
        {"opaque without frame", on | GkThing::kFrameNone, kLabelWhite, kLabelWhite, kLabelWhite},
        // A framed transparent label is filled with its parent's colour.
        {"transparent, thin frame", on | transparent | GkThing::kFrameThin, panel, panel, kLabelBlack},
        {"opaque, thin frame", on | GkThing::kFrameThin, kLabelWhite, kLabelWhite, kLabelBlack},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsSession kit;
        kit.Place(new gktest::SignalPanel(kStripeRect, kStripe));
        auto* label = kit.Place(new GkTextLabel(kLabelRect, "Dim", kLabelId, c.style));
        const gktest::Picture shown = kit.session.Shown();
        EXPECT_EQ(shown.At(122, 110), c.overStripe);
        EXPECT_EQ(shown.At(277, 110), c.overStripe);
        EXPECT_EQ(shown.At(122, 97), c.overPanel);
        EXPECT_EQ(shown.At(120, 95), c.corner);
        // The text is there, in colour 2, and nothing of the label lies outside it.
        EXPECT_GT(gktest::CountInk(shown, label->ClientRect(), kLabelBlack), 20);
        EXPECT_EQ(shown.At(119, 110), kStripe);
        EXPECT_EQ(shown.At(119, 94), panel);
    }
}

TEST(GkTextLabel, PlacesItsTextByAlignmentInItsClientArea)
{
    struct Case {
        const char* name;
        std::uint16_t style;
        std::int16_t x;
    };
    // Thin frame: client area (121, 96) to (278, 123), 28 rows for the 16-pixel font.
    ControlsSession measure;
    const std::int16_t width = measure.session.Screen().TextWidth("Dim", GkTextHolder::DefaultFont(6), -1);
    const Case cases[] = {
        {"left", GkTextLabel::kAlignLeft, 122},
        {"right", GkTextLabel::kAlignRight, static_cast<std::int16_t>(278 - width - 1)},
        {"centred", 0, static_cast<std::int16_t>(121 + (158 - width) / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsSession kit;
        auto* label = kit.Place(new GkTextLabel(kLabelRect, "Dim", kLabelId, GkThing::kFrameThin | c.style));
        ASSERT_EQ(label->GetFont()->height, 16);
        GkRectangle probeRect = kLabelRect;
        probeRect.Shift(0, 100);
        kit.Place(new gktest::TextProbe(probeRect, kLabelWhite, "Dim", GkPosition(c.x, 96 + 100 + 6), kLabelBlack,
                                        label->GetFont()));
        EXPECT_TRUE(gktest::SameInk(kit.session.Shown(), label->ClientRect(), 0, 100, kLabelBlack));
    }
}

TEST(GkTextLabel, AnEnabledLabelShowsAndReportsBeingCurrent)
{
    ControlsSession kit;
    auto* label = kit.Place(new GkTextLabel(kLabelRect, "Dim", kLabelId, GkTextLabel::kEnabled | GkThing::kFrameThin));
    auto* other =
        kit.Place(new GkTextLabel(GkRectangle(10, 10, 69, 29), "x", 6, GkTextLabel::kEnabled | GkThing::kFrameThin));
    auto* disabled = kit.Place(new GkTextLabel(GkRectangle(10, 40, 69, 59), "y", 8, GkThing::kFrameThin));
    EXPECT_EQ(label->Type(), GkTextLabel::kTextLabelThing);
    EXPECT_FALSE(disabled->HasStatus(GkThing::kAcceptsPointer | GkThing::kSelectable));

    kit.session.Manager().MoveFocusTo(label);
    ASSERT_TRUE(label->HasStatus(GkThing::kCurrent));
    kit.Run();
    gktest::Picture shown = kit.session.Shown();
    EXPECT_EQ(shown.At(122, 97), kLabelBlue);
    EXPECT_GT(gktest::CountInk(shown, label->ClientRect(), kLabelWhite), 20);
    EXPECT_EQ(gktest::CountInk(shown, label->ClientRect(), kLabelBlack), 0);
    ASSERT_EQ(kit.panel->signals.size(), 1U);
    EXPECT_EQ(kit.panel->signals[0].id, kLabelId);
    EXPECT_EQ(kit.panel->signals[0].signal, GkThing::kSignalCurrent);

    // The pointer on the disabled label moves nothing; on the other label the focus moves.
    kit.Pointer(GkMessage::kPointerDown, 30, 50);
    EXPECT_TRUE(label->HasStatus(GkThing::kCurrent));
    kit.Pointer(GkMessage::kPointerDown, 30, 20);
    EXPECT_FALSE(label->HasStatus(GkThing::kCurrent));
    shown = kit.session.Shown();
    EXPECT_EQ(shown.At(122, 97), kLabelWhite);
    EXPECT_EQ(gktest::CountInk(shown, label->ClientRect(), kLabelWhite) +
                  gktest::CountInk(shown, label->ClientRect(), kLabelBlack),
              label->ClientRect().Width() * label->ClientRect().Height());
    EXPECT_EQ(shown.At(12, 12), kLabelBlue);
    EXPECT_TRUE(other->HasStatus(GkThing::kCurrent));
}

TEST(GkTextLabel, ATextWiderThanTheLabelStaysInsideItsFrame)
{
    ControlsSession kit;
    const GkRectangle narrow(50, 50, 89, 79);
    auto* label =
        kit.Place(new GkTextLabel(narrow, "WWWWWWWWWW", kLabelId, GkTextLabel::kEnabled | GkThing::kFrameThin));
    kit.session.Manager().MoveFocusTo(label);
    const gktest::Picture shown = kit.session.Shown();
    for (int y = narrow.top; y <= narrow.bottom; ++y) {
        EXPECT_EQ(shown.At(narrow.left, y), kLabelBlack) << y;
        EXPECT_EQ(shown.At(narrow.right, y), kLabelBlack) << y;
    }
    EXPECT_GT(gktest::CountInk(shown, label->ClientRect(), kLabelWhite), 20);
    EXPECT_EQ(label->ClipRect(), narrow);
}

TEST(GkTextLabel, ANewTextInvalidatesTheClientAreaAndANewFontTheWholeLabel)
{
    ControlsSession kit;
    auto* label = kit.Place(new GkTextLabel(kLabelRect, "Dim", kLabelId, GkTextLabel::kOwnText | GkThing::kFrameThin));
    GkTextHolder& holder = *label;
    holder.SetText("Dimmer");
    EXPECT_STREQ(label->GetText(), "Dimmer");
    EXPECT_EQ(kit.session.Screen().InvalidRect(), label->ClientRect());
    kit.PaintAll();
    holder.SetFont(GkTextHolder::DefaultFont(2));
    EXPECT_EQ(label->GetFont(), GkTextHolder::DefaultFont(2));
    EXPECT_EQ(kit.session.Screen().InvalidRect(), kLabelRect);
}

} // namespace
