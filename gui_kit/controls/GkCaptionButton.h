#pragma once
// A push button that shows a text on its face, centred or aligned left or right, in the 13-pixel
// default font; the text moves one pixel right and down while the button is pressed and is grey
// while the button is disabled.
// Thread: UI thread. Owned by its parent; with kOwnText the button keeps its own copy of the text,
// otherwise the caller's string must outlive its use.
#include "gui_kit/controls/GkPushButton.h"
#include "gui_kit/controls/GkTextHolder.h"

#include <cstdint>

class GkCaptionButton : public GkPushButton, public GkTextHolder {
public:
    static constexpr std::uint8_t kCaptionButtonThing = 11;
    static constexpr int kCaptionFontIndex = 3;

    GkCaptionButton(const GkRectangle& rect, const char* text, std::uint16_t id, std::uint16_t style);
    ~GkCaptionButton() override = default;

    void Draw() override;
    // Stores the text and, when the button is visible, invalidates its client area.
    void SetText(const char* text) override;
};
