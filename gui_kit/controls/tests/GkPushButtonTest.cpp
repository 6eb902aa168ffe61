// The push button driven through a headless kit session as the platform adapter drives it:
// clicks at the release or the press, drags out and back, auto-repeat on the window timer's
// ticks, Enter and Space, and the face it draws released, pressed, flat and without a face.
#include "gui_kit/controls/GkPushButton.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gktest::ControlsSession;

constexpr std::uint16_t kButtonId = 7;
const GkRectangle kButtonRect(100, 100, 159, 129);
constexpr std::int16_t kInX = 130;
constexpr std::int16_t kInY = 115;
constexpr std::int16_t kOutX = 300;
constexpr std::int16_t kOutY = 200;
constexpr std::int16_t kPushEnter = 13;
constexpr std::int16_t kPushSpace = 32;

enum class PushAct { Down, Move, Up, Ticks, KeyDown, KeyUp };

struct PushStep {
    PushAct act;
    // The point for pointer steps (x only for ticks and keys: the count or the key code).
    std::int16_t x;
    std::int16_t y;
    // Clicks the panel has received after the step, and the pressed look then.
    int clicks;
    bool pressed;
};

struct PushScriptCase {
    const char* name;
    std::uint16_t style;
    std::vector<PushStep> steps;
    // Repeat timers still armed at the end: only a release that ends a capture, the pointer
    // leaving and hiding stop the timer; an unpressed button does not repeat.
    int timers = 0;
};

void PerformPushStep(ControlsSession& kit, const PushStep& step)
{
    switch (step.act) {
    case PushAct::Down:
        kit.Pointer(GkMessage::kPointerDown, step.x, step.y);
        break;
    case PushAct::Move:
        kit.Pointer(GkMessage::kPointerMove, step.x, step.y);
        break;
    case PushAct::Up:
        kit.Pointer(GkMessage::kPointerUp, step.x, step.y);
        break;
    case PushAct::Ticks:
        kit.Ticks(step.x);
        break;
    case PushAct::KeyDown:
        kit.Key(GkMessage::kKeyDown, step.x);
        break;
    case PushAct::KeyUp:
        kit.Key(GkMessage::kKeyUp, step.x);
        break;
    }
}

TEST(GkPushButton, ClicksFromPointerKeysAndTheRepeatTimer)
{
    constexpr std::uint16_t on = GkPushButton::kEnabled;
    constexpr std::uint16_t repeat = GkPushButton::kAutoRepeat;
    constexpr std::uint16_t atPress = GkPushButton::kReportAtPress;
    const PushScriptCase cases[] = {
        {"click at the release", on, {{PushAct::Down, kInX, kInY, 0, true}, {PushAct::Up, kInX, kInY, 1, false}}},
        {"click at the press",
         on | atPress,
         {{PushAct::Down, kInX, kInY, 1, true}, {PushAct::Up, kInX, kInY, 1, false}}},
        {"dragged out and released outside",
         on,
         {{PushAct::Down, kInX, kInY, 0, true},
          {PushAct::Move, kOutX, kOutY, 0, false},
          {PushAct::Up, kOutX, kOutY, 0, false}}},
        {"dragged out and back",
         on,
         {{PushAct::Down, kInX, kInY, 0, true},
          {PushAct::Move, kOutX, kOutY, 0, false},
          {PushAct::Move, 101, 101, 0, true},
          {PushAct::Up, 101, 101, 1, false}}},
        {"released on the edge outside",
         on,
         {{PushAct::Down, kInX, kInY, 0, true}, {PushAct::Up, 160, kInY, 0, false}}},
        {"auto-repeat every fourth tick",
         on | repeat,
         {{PushAct::Down, kInX, kInY, 0, true},
          {PushAct::Ticks, 3, 0, 0, true},
          {PushAct::Ticks, 1, 0, 1, true},
          {PushAct::Ticks, 3, 0, 1, true},
          {PushAct::Ticks, 1, 0, 2, true},
          {PushAct::Up, kInX, kInY, 3, false},
          {PushAct::Ticks, 8, 0, 3, false}}},
        {"auto-repeat reporting at the press",
         on | repeat | atPress,
         {{PushAct::Down, kInX, kInY, 1, true},
          {PushAct::Ticks, 4, 0, 2, true},
          {PushAct::Ticks, 4, 0, 3, true},
          {PushAct::Up, kInX, kInY, 3, false},
          {PushAct::Ticks, 8, 0, 3, false}},
         1},
        // Without capture the pointer leaves the button, which stops the timer.
        {"auto-repeat at the press left by the pointer",
         on | repeat | atPress,
         {{PushAct::Down, kInX, kInY, 1, true},
          {PushAct::Move, kOutX, kOutY, 1, false},
          {PushAct::Ticks, 8, 0, 1, false}}},
        // The timer runs on while the pointer is outside, but only a pressed button repeats.
        {"auto-repeat paused outside",
         on | repeat,
         {{PushAct::Down, kInX, kInY, 0, true},
          {PushAct::Move, kOutX, kOutY, 0, false},
          {PushAct::Ticks, 8, 0, 0, false},
          {PushAct::Move, kInX, kInY, 0, true},
          {PushAct::Ticks, 4, 0, 1, true},
          {PushAct::Up, kInX, kInY, 2, false}}},
        {"Enter", on, {{PushAct::KeyDown, kPushEnter, 0, 0, true}, {PushAct::KeyUp, kPushEnter, 0, 1, false}}},
        {"Space", on, {{PushAct::KeyDown, kPushSpace, 0, 0, true}, {PushAct::KeyUp, kPushSpace, 0, 1, false}}},
        {"Space held down",
         on,
         {{PushAct::KeyDown, kPushSpace, 0, 0, true},
          {PushAct::KeyDown, kPushSpace, 0, 0, true},
          {PushAct::KeyUp, kPushSpace, 0, 1, false}}},
        {"Enter at the press",
         on | atPress,
         {{PushAct::KeyDown, kPushEnter, 0, 1, false}, {PushAct::KeyUp, kPushEnter, 0, 1, false}}},
        {"other keys", on, {{PushAct::KeyDown, 'a', 0, 0, false}, {PushAct::KeyUp, 'a', 0, 0, false}}},
        {"disabled", 0, {{PushAct::Down, kInX, kInY, 0, false}, {PushAct::Up, kInX, kInY, 0, false}}},
    };
    for (const PushScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsSession kit;
        auto* button = kit.Place(new GkPushButton(kButtonRect, kButtonId, c.style));
        kit.session.Manager().MoveFocusTo(button);
        int index = 0;
        for (const PushStep& step : c.steps) {
            SCOPED_TRACE(index++);
            PerformPushStep(kit, step);
            EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), step.clicks);
            EXPECT_EQ(button->IsPressed(), step.pressed);
        }
        for (const gktest::SignalPanel::Signal& sent : kit.panel->signals) {
            EXPECT_EQ(sent.id, kButtonId);
        }
        EXPECT_FALSE(kit.session.Manager().HasCapture());
        EXPECT_EQ(kit.session.Queue().TimerCount(), c.timers);
    }
}

TEST(GkPushButton, HidingStopsTheRepeatAndDisablingTakesThePointerAway)
{
    ControlsSession kit;
    auto* button =
        kit.Place(new GkPushButton(kButtonRect, kButtonId, GkPushButton::kEnabled | GkPushButton::kAutoRepeat));
    kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
    ASSERT_EQ(kit.session.Queue().TimerCount(), 1);
    kit.panel->Remove(button, false);
    EXPECT_EQ(kit.session.Queue().TimerCount(), 0);
    EXPECT_FALSE(kit.session.Manager().HasCapture());
    kit.Ticks(8);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 0);

    // Shown again, released and disabled: the pointer passes it over; enabled: it clicks again.
    button->SetStyle(GkPushButton::kEnabled);
    kit.Place(button);
    button->Disable();
    EXPECT_EQ(button->Style() & GkPushButton::kEnabled, 0);
    EXPECT_FALSE(button->HasStatus(GkThing::kAcceptsPointer));
    kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
    kit.Pointer(GkMessage::kPointerUp, kInX, kInY);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 0);
    button->Enable();
    EXPECT_TRUE(button->HasStatus(GkThing::kAcceptsPointer));
    kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
    kit.Pointer(GkMessage::kPointerUp, kInX, kInY);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 1);

    // A button whose click is masked off reports nothing.
    button->SetSignals(0);
    kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
    kit.Pointer(GkMessage::kPointerUp, kInX, kInY);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 1);
}

TEST(GkPushButton, ADeletedButtonLeavesNoRepeatTimerBehind)
{
    ControlsSession kit;
    auto* button = kit.Place(new GkPushButton(
        kButtonRect, kButtonId, GkPushButton::kEnabled | GkPushButton::kAutoRepeat | GkPushButton::kReportAtPress));
    kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
    kit.Pointer(GkMessage::kPointerUp, kInX, kInY);
    // Released without a capture, the timer runs on.
    ASSERT_EQ(kit.session.Queue().TimerCount(), 1);
    delete button;
    EXPECT_EQ(kit.session.Queue().TimerCount(), 0);
    kit.Ticks(8);
    EXPECT_EQ(kit.panel->Count(GkThing::kSignalPressed), 1);
}

struct FacePixel {
    std::int16_t x;
    std::int16_t y;
    std::uint32_t colour;
};

struct FaceCase {
    const char* name;
    std::uint16_t style;
    bool pressed;
    std::vector<FacePixel> pixels;
};

TEST(GkPushButton, DrawsItsFaceReleasedPressedFlatOrNotAtAll)
{
    constexpr std::uint32_t face = 0xC0C0C0;
    constexpr std::uint32_t shadow = 0x808080;
    constexpr std::uint32_t white = 0xFFFFFF;
    constexpr std::uint32_t black = 0x000000;
    constexpr std::uint32_t panel = ControlsSession::kPanelColour;
    constexpr std::uint16_t on = GkPushButton::kEnabled;
    constexpr std::uint16_t inner = on | GkPushButton::kInnerHighlight;
    // The button spans (100, 100) to (159, 129); the pixels around it are never drawn on.
    const FaceCase cases[] = {
        // clang-format off
        {"released", on, false,
         {{100, 100, white}, {100, 115, white}, {100, 129, black}, {159, 100, black}, {158, 101, shadow},
          {101, 128, shadow}, {101, 101, face}, {kInX, kInY, face}, {99, 99, panel}, {160, 130, panel}}},
        {"pressed", on, true,
         {{100, 100, black}, {158, 101, shadow}, {101, 128, shadow}, {100, 129, white}, {159, 115, white},
          {158, 128, face}, {99, 99, panel}, {160, 130, panel}}},
        {"inner highlight", inner, false,
         // clang-format on
         {{100, 100, face}, {101, 128, white}, {158, 101, white}, {101, 129, black}, {158, 128, shadow}}},
        {"inner highlight pressed", inner, true, {{100, 100, face}, {101, 101, black}, {159, 129, white}}},
        {"flat", on | GkPushButton::kFlat, false, {{100, 100, face}, {159, 129, face}, {158, 128, face}}},
        {"flat pressed", on | GkPushButton::kFlat, true, {{100, 100, face}, {101, 101, face}}},
        {"no face", on | GkPushButton::kNoFace, false, {{100, 100, panel}, {kInX, kInY, panel}}},
        {"no face pressed", on | GkPushButton::kNoFace, true, {{100, 100, panel}, {kInX, kInY, panel}}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsSession kit;
        kit.Place(new GkPushButton(kButtonRect, kButtonId, c.style));
        if (c.pressed) {
            kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
        }
        const gktest::Picture shown = kit.session.Shown();
        for (const FacePixel& pixel : c.pixels) {
            EXPECT_EQ(shown.At(pixel.x, pixel.y), pixel.colour) << "at " << pixel.x << ", " << pixel.y;
        }
    }
}

TEST(GkPushButton, ReleasedAndPressedFacesPlaceTheContentApart)
{
    ControlsSession kit;
    auto* button = kit.Place(new GkPushButton(kButtonRect, kButtonId, GkPushButton::kEnabled));
    EXPECT_EQ(button->ClientRect(), GkRectangle(101, 101, 157, 127));
    kit.Pointer(GkMessage::kPointerDown, kInX, kInY);
    EXPECT_EQ(button->ClientRect(), GkRectangle(102, 102, 158, 128));
    kit.Pointer(GkMessage::kPointerUp, kInX, kInY);
    button->SetStyle(GkPushButton::kEnabled | GkPushButton::kInnerHighlight);
    kit.PaintAll();
    EXPECT_EQ(button->ClientRect(), GkRectangle(102, 102, 157, 127));
}

} // namespace
