#include "gui_kit/controls/GkImagePressButton.h"

GkImagePressButton::GkImagePressButton(const GkRectangle& rect, const GkBitmap* bitmap, std::uint16_t id)
    : GkImageButton(rect, bitmap, id, kEnabled)
{
}

std::int16_t GkImagePressButton::Message(const GkMessage& message)
{
    if (message.type == GkMessage::kPointerDown) {
        CheckSendSignal(kSignalPressed);
        return 0;
    }
    return GkImageButton::Message(message);
}
