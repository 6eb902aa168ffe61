#pragma once
// An enabled image button that reports its click (signal 8) at the pointer's press and does
// nothing else for it: no pressed look and no pointer capture. Keys and the other pointer
// messages are handled as by every push button.
// Thread: UI thread. Owned by its parent; the bitmap is the caller's.
#include "gui_kit/controls/GkImageButton.h"

#include <cstdint>

class GkImagePressButton : public GkImageButton {
public:
    GkImagePressButton(const GkRectangle& rect, const GkBitmap* bitmap, std::uint16_t id);
    ~GkImagePressButton() override = default;

    std::int16_t Message(const GkMessage& message) override;
};
