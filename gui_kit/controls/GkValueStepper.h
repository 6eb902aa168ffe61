#pragma once
// A pair of arrow buttons, side by side or (style 0x1000) one above the other, that signals its
// parent 8 for up or right and 9 for down or left. Bound to the text holder of a text thing, it
// also steps the decimal number that the text holds, within a minimum and a maximum.
// Thread: UI thread. Owned by its parent; it owns its buttons; the target is not owned and must
// outlive the binding.
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkTextHolder;

class GkValueStepper : public GkThing {
public:
    static constexpr std::uint8_t kStepperThing = 24;
    static constexpr std::uint16_t kVerticalLayout = 0x1000;
    // Passed on to the buttons: they are enabled.
    static constexpr std::uint16_t kEnabledButtons = 0x8000;
    static constexpr std::uint16_t kUpButton = 1010;
    static constexpr std::uint16_t kDownButton = 1011;
    static constexpr std::uint16_t kLeftButton = 1012;
    static constexpr std::uint16_t kRightButton = 1013;
    static constexpr std::uint8_t kSignalUp = 8;
    static constexpr std::uint8_t kSignalDown = 9;

    GkValueStepper(const GkRectangle& rect, std::uint16_t id, std::uint16_t style);
    GkValueStepper(const GkRectangle& rect, GkTextHolder* target, std::int32_t minimum, std::int32_t maximum,
                   std::int16_t step, std::uint16_t id, std::uint16_t style);
    // 32 x 16 pixels at the point, 16 x 32 when vertical.
    GkValueStepper(std::int16_t left, std::int16_t top, std::uint16_t id, std::uint16_t style);
    GkValueStepper(std::int16_t left, std::int16_t top, GkTextHolder* target, std::int32_t minimum,
                   std::int32_t maximum, std::int16_t step, std::uint16_t id, std::uint16_t style);
    ~GkValueStepper() override = default;

    std::int16_t Message(const GkMessage& message) override;

    void SetRange(std::int32_t minimum, std::int32_t maximum, std::int16_t step);

    // The target's number moved by one step up or down, held in the range, written back and
    // shown; leading blanks and a sign are read, anything else ends the number, no digits are 0.
    void Step(bool up);

private:
    static GkRectangle SizedAt(std::int16_t left, std::int16_t top, std::uint16_t style);
    void Build();

    GkTextHolder* m_target = nullptr;
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 0;
    std::int16_t m_step = 0;
};
