/*
 * Turns presses of two child buttons into a signal for the parent and, when a target is bound,
 * into arithmetic on the target's text. The buttons' signals arrive in Message, which steps the
 * target first and signals second, so a parent that reads the target on the signal finds the new
 * number. No value is stored here: each step parses the text again, and so picks up whatever was
 * written there in between.
 */
#include "gui_kit/controls/GkValueStepper.h"

#include "gui_kit/controls/GkBarGlyphs.h"
#include "gui_kit/controls/GkImageButton.h"
#include "gui_kit/controls/GkTextHolder.h"

#include <cstdio>

namespace {

// Bits 8 and 9 match kSignalUp and kSignalDown and have to change with them.
constexpr std::uint16_t kStepperSignals = (1U << 8) | (1U << 9);
constexpr std::uint16_t kStepperButtonStyle = 0x001A;

std::int16_t stepperCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// Each id gets a block of 16 message types above kSignalBase, the signal number picking one within
// it: id 1010 starts at offset 16160, id 1011 at 16176.
std::uint16_t stepperSignalType(std::uint16_t id)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + GkThing::kSignalPressed);
}

// The number at the start of the text, as described at GkValueStepper::Step; a value past 32
// bits keeps its low bits as the arithmetic of a 32-bit reader does.
std::int32_t readStepperNumber(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        ++text;
    }
    // Unsigned, because wrapping is defined there and signed overflow is not: "4294967297" reads
    // as 1. Negating as 0U - value also lets "-2147483648" through without overflow.
    std::uint32_t value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10U + static_cast<std::uint32_t>(*text - '0');
        ++text;
    }
    return static_cast<std::int32_t>(negative ? 0U - value : value);
}

} // namespace

GkValueStepper::GkValueStepper(const GkRectangle& rect, std::uint16_t id, std::uint16_t style)
    : GkThing(rect, id, style)
{
    Build();
}

GkValueStepper::GkValueStepper(const GkRectangle& rect, GkTextHolder* target, std::int32_t minimum,
                               std::int32_t maximum, std::int16_t step, std::uint16_t id, std::uint16_t style)
    : GkThing(rect, id, style), m_target(target), m_minimum(minimum), m_maximum(maximum), m_step(step)
{
    Build();
}

GkValueStepper::GkValueStepper(std::int16_t left, std::int16_t top, std::uint16_t id, std::uint16_t style)
    : GkValueStepper(SizedAt(left, top, style), id, style)
{
}

GkValueStepper::GkValueStepper(std::int16_t left, std::int16_t top, GkTextHolder* target, std::int32_t minimum,
                               std::int32_t maximum, std::int16_t step, std::uint16_t id, std::uint16_t style)
    : GkValueStepper(SizedAt(left, top, style), target, minimum, maximum, step, id, style)
{
}

GkRectangle GkValueStepper::SizedAt(std::int16_t left, std::int16_t top, std::uint16_t style)
{
    const bool vertical = (style & kVerticalLayout) != 0;
    // Right and bottom are inclusive, hence 31 and 15 for 32 and 16 pixels: left 10 gives right
    // 41.
    return GkRectangle(left, top, stepperCoordinate(left + (vertical ? 15 : 31)),
                       stepperCoordinate(top + (vertical ? 31 : 15)));
}

// Shared by the constructors, which must have set the base rectangle and style before it runs.
void GkValueStepper::Build()
{
    m_type = kStepperThing;
    m_signals = kStepperSignals;
    m_client = m_rect;
    // Of the stepper's own style only the enabling bit reaches the buttons; the layout bit is used
    // here alone.
    const std::uint16_t buttonStyle = static_cast<std::uint16_t>((m_style & kEnabledButtons) | kStepperButtonStyle);
    GkRectangle first = m_rect;
    GkRectangle second = m_rect;
    if ((m_style & kVerticalLayout) != 0) {
        first.bottom = stepperCoordinate(m_rect.top + m_rect.Height() / 2);
        // One past the first button's inclusive edge, so the two neither overlap nor leave a gap,
        // even when the size is odd.
        second.top = stepperCoordinate(first.bottom + 1);
        Add(new GkImageButton(first, GkUpArrowGlyph(), kUpButton, buttonStyle), false);
        Add(new GkImageButton(second, GkDownArrowGlyph(), kDownButton, buttonStyle), false);
    } else {
        first.right = stepperCoordinate(m_rect.left + m_rect.Width() / 2);
        second.left = stepperCoordinate(first.right + 1);
        Add(new GkImageButton(first, GkLeftArrowGlyph(), kLeftButton, buttonStyle), false);
        Add(new GkImageButton(second, GkRightArrowGlyph(), kRightButton, buttonStyle), false);
    }
}

std::int16_t GkValueStepper::Message(const GkMessage& message)
{
    if (message.type == stepperSignalType(kUpButton) || message.type == stepperSignalType(kRightButton)) {
        // Without a target the stepper still signals, and the parent can do the counting itself.
        if (m_target != nullptr) {
            Step(true);
        }
        CheckSendSignal(kSignalUp);
        return 0;
    }
    if (message.type == stepperSignalType(kDownButton) || message.type == stepperSignalType(kLeftButton)) {
        if (m_target != nullptr) {
            Step(false);
        }
        CheckSendSignal(kSignalDown);
        return 0;
    }
    return GkThing::Message(message);
}

// Leaves the target's text as it is; a number outside the new range is pulled in by the next step.
// With "50" and a range of 0 to 10, a step down by 1 makes 49 and then 10.
void GkValueStepper::SetRange(std::int32_t minimum, std::int32_t maximum, std::int16_t step)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
}

void GkValueStepper::Step(bool up)
{
    if (m_target == nullptr) {
        return;
    }
    // In 64 bits, so that a step from near a 32-bit end cannot overflow before it is held.
    std::int64_t value = readStepperNumber(m_target->GetText());
    // m_step is promoted to int before the minus, so even -32768 can be negated. A negative step
    // swaps the directions of the two arrows.
    value += up ? m_step : -m_step;
    // The maximum is applied last and therefore wins if the range is reversed. In a range of 0 to
    // 10 with step 3, "9" goes up to 12 and is held at 10.
    if (value < m_minimum) {
        value = m_minimum;
    }
    if (value > m_maximum) {
        value = m_maximum;
    }
    // The longest result, "-2147483648", takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    m_target->SetText(text);
    // GkTextHolder and GkThing are unrelated bases, so only a dynamic_cast gets from one to the
    // other within the object. A holder that is no thing gets its text and no draw message.
    if (auto* holder = dynamic_cast<GkThing*>(m_target); holder != nullptr) {
        holder->Message(GkMessage(holder, GkMessage::kDraw));
    }
}
