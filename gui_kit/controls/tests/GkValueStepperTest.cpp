// The value stepper on a headless kit: its buttons' layout, the signals it queues to its parent,
// and the number it steps in a bound text thing.
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/GkValueStepper.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using gktest::ControlsSession;

constexpr std::uint16_t kStepperId = 7;

void Tap(ControlsSession& kit, int x, int y)
{
    kit.Pointer(GkMessage::kPointerDown, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    kit.Pointer(GkMessage::kPointerUp, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

TEST(GkValueStepper, AnUnboundStepperOnlySignalsItsParent)
{
    ControlsSession kit;
    // 32 x 16 at (10, 10): the left button to the middle column 26, the right one from 27.
    auto* across = kit.Place(new GkValueStepper(10, 10, kStepperId, GkValueStepper::kEnabledButtons));
    EXPECT_EQ(across->RealRect(), GkRectangle(10, 10, 41, 25));
    EXPECT_EQ(across->Find(GkValueStepper::kLeftButton, false)->RealRect(), GkRectangle(10, 10, 26, 25));
    EXPECT_EQ(across->Find(GkValueStepper::kRightButton, false)->RealRect(), GkRectangle(27, 10, 41, 25));
    // 16 x 32 when vertical: the up button to the middle row.
    auto* upright = kit.Place(
        new GkValueStepper(100, 10, kStepperId + 1, GkValueStepper::kEnabledButtons | GkValueStepper::kVerticalLayout));
    EXPECT_EQ(upright->Find(GkValueStepper::kUpButton, false)->RealRect(), GkRectangle(100, 10, 115, 26));
    EXPECT_EQ(upright->Find(GkValueStepper::kDownButton, false)->RealRect(), GkRectangle(100, 27, 115, 41));

    Tap(kit, 12, 15);
    Tap(kit, 35, 15);
    Tap(kit, 105, 12);
    Tap(kit, 105, 40);
    ASSERT_EQ(kit.panel->signals.size(), 4U);
    const std::uint16_t ids[] = {kStepperId, kStepperId, kStepperId + 1, kStepperId + 1};
    const std::uint8_t signals[] = {9, 8, 8, 9};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(kit.panel->signals[k].id, ids[k]) << k;
        EXPECT_EQ(kit.panel->signals[k].signal, signals[k]) << k;
    }
}

TEST(GkValueStepper, ABoundStepperStepsTheNumberWithinItsRange)
{
    struct Case {
        const char* text;
        bool up;
        const char* expected;
    };
    // Step 5 within 0 to 100.
    const Case cases[] = {
        {"99", true, "100"}, {"100", true, "100"}, {"3", false, "0"},    {"", true, "5"},
        {"abc", true, "5"},  {"  -7x", true, "0"}, {"+42", false, "37"}, {"50", false, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.up ? " up" : " down"));
        ControlsSession kit;
        auto* label = kit.Place(new GkTextLabel(GkRectangle(10, 40, 90, 60), c.text, 3, 0x2000));
        kit.Place(new GkValueStepper(10, 10, label, 0, 100, 5, kStepperId, GkValueStepper::kEnabledButtons));
        // Nothing is written before the first step.
        EXPECT_STREQ(label->GetText() != nullptr ? label->GetText() : "", c.text);
        Tap(kit, c.up ? 35 : 12, 15);
        EXPECT_STREQ(label->GetText(), c.expected);
        ASSERT_EQ(kit.panel->signals.size(), 1U);
        EXPECT_EQ(kit.panel->signals[0].signal, c.up ? 8 : 9);
    }
}

TEST(GkValueStepper, SetRangeBoundsTheNextStep)
{
    ControlsSession kit;
    auto* label = kit.Place(new GkTextLabel(GkRectangle(10, 40, 90, 60), "10", 3, 0x2000));
    auto* stepper = kit.Place(
        new GkValueStepper(GkRectangle(10, 10, 41, 25), label, 0, 100, 1, kStepperId, GkValueStepper::kEnabledButtons));
    stepper->SetRange(-20, 12, 25);
    Tap(kit, 35, 15);
    EXPECT_STREQ(label->GetText(), "12");
    Tap(kit, 12, 15);
    Tap(kit, 12, 15);
    EXPECT_STREQ(label->GetText(), "-20");
}

} // namespace
