#pragma once
// A one-line text in a frame of the standard styles, centred or aligned left or right, in the
// 16-pixel default font. An enabled label can be current (its selection colours) and reports
// becoming current as signal 1; a transparent one shows its parent's background and, with frame
// style 1, nothing but its text.
// Thread: UI thread. Owned by its parent; with kOwnText the label keeps its own copy of the text,
// otherwise the caller's string must outlive its use.
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkTextLabel : public GkThing, public GkTextHolder {
public:
    // Style bits beside the frame style.
    static constexpr std::uint16_t kAlignRight = 0x0020;
    static constexpr std::uint16_t kAlignLeft = 0x0040;
    static constexpr std::uint16_t kOwnText = 0x2000;
    static constexpr std::uint16_t kTransparent = 0x4000;
    static constexpr std::uint16_t kEnabled = 0x8000;

    static constexpr std::uint8_t kTextLabelThing = 17;
    static constexpr int kLabelFontIndex = 6;

    GkTextLabel(const GkRectangle& rect, const char* text, std::uint16_t id, std::uint16_t style);
    ~GkTextLabel() override = default;

    // Current and not current redraw a label that is not transparent.
    std::int16_t Message(const GkMessage& message) override;
    // Draws only when the label has a parent.
    void Draw() override;
    // Stores the text and, when the label is visible, invalidates its client area.
    void SetText(const char* text) override;
    // Stores the font and, when the label is visible, invalidates its whole rectangle.
    void SetFont(const GkFont* font) override;
};
