#pragma once
// The kit's push button: a three-dimensional face that the pointer or the Enter and Space keys
// press, and that reports a click to its parent as signal 8, at the release or, with
// kReportAtPress, at the press; with kAutoRepeat the click repeats on a timer while the button
// stays pressed. The pressed state lives in the style word. Base of the image and caption buttons.
// Thread: UI thread. Owned by its parent like every thing.
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkPushButton : public GkThing {
public:
    // Style bits of the push-button family.
    static constexpr std::uint16_t kFlat = 0x0001;
    static constexpr std::uint16_t kAutoRepeat = 0x0002;
    // Set and cleared by the button itself.
    static constexpr std::uint16_t kPressed = 0x0004;
    static constexpr std::uint16_t kReportAtPress = 0x0008;
    // The highlight edge lies one pixel inside the outer edge.
    static constexpr std::uint16_t kInnerHighlight = 0x0010;
    static constexpr std::uint16_t kAlignRight = 0x0020;
    static constexpr std::uint16_t kAlignLeft = 0x0040;
    static constexpr std::uint16_t kOwnText = 0x2000;
    static constexpr std::uint16_t kNoFace = 0x4000;
    static constexpr std::uint16_t kEnabled = 0x8000;

    static constexpr std::uint8_t kPushButtonThing = 5;
    // The auto-repeat timer: the first click repeats 4 ticks after the press, then every 4 ticks.
    static constexpr std::uint16_t kRepeatTimer = 1;
    static constexpr std::int32_t kRepeatTicks = 4;

    GkPushButton(const GkRectangle& rect, std::uint16_t id, std::uint16_t style);
    // Stops the repeat timer, which may still run after a release (see NOTE 1 of the source).
    ~GkPushButton() override;

    std::int16_t Message(const GkMessage& message) override;
    // The face with its edges; it sets the client rectangle, where a derived button places its
    // content (one pixel right and down while pressed).
    void Draw() override;
    void SetStyle(std::uint16_t style) override;
    // The pressed bit included.
    std::uint16_t Style() const override;

    // Both only invalidate a visible button; neither draws.
    void Enable();
    void Disable();

    bool IsPressed() const { return (m_style & kPressed) != 0; }

private:
    // Sets or clears the pressed look and shows it.
    void ShowPressed(bool pressed);
    void ApplyEnabledStatus();
};
