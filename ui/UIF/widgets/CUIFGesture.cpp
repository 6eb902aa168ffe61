#include "ui/UIF/widgets/CUIFGesture.h"

#include "gui_kit/core/GkMessage.h"

namespace UIF {

namespace {

constexpr std::uint16_t kUifGestureFirstType = 42;
constexpr std::uint16_t kUifGestureLastType = 51;

} // namespace

CUIFGesture::CUIFGesture(const GkMessage& message)
    : dx(message.dx), dy(message.dy), kind(kindOf(message.type)), x(message.x), y(message.y), factor(message.factor)
{
}

std::int32_t CUIFGesture::kindOf(std::uint16_t messageType)
{
    if (messageType < kUifGestureFirstType || messageType > kUifGestureLastType) {
        return kNone;
    }
    return messageType - (kUifGestureFirstType - 1);
}

} // namespace UIF
