/*
 * Fills a plain pointer-move value; the message constructor delegates to the field constructor,
 * and message data other than 1 counts as not pressed.
 */
#include "ui/UIF/widgets/CUIFPenPosition.h"

#include "gui_kit/core/GkMessage.h"

namespace UIF {

CUIFPenPosition::CUIFPenPosition(std::int32_t moveX, std::int32_t moveY, std::int32_t pointerX, std::int32_t pointerY,
                                 bool isPressed)
    : dx(moveX), dy(moveY), x(pointerX), y(pointerY), pressed(isPressed ? 1 : 0)
{
}

CUIFPenPosition::CUIFPenPosition(const GkMessage& message)
    : CUIFPenPosition(message.dx, message.dy, message.x, message.y, message.data == 1)
{
}

} // namespace UIF
