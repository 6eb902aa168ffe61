#pragma once
// A pointer move as the widget hands it to its positional callbacks: the movement since the
// previous pointer event, the pointer's place in screen pixels and whether it is pressed.
// Thread: UI thread. A plain value, built by the widget for each pointer-move message.
#include <cstdint>

struct GkMessage;

namespace UIF {

class CUIFPenPosition {
public:
    CUIFPenPosition() = default;
    CUIFPenPosition(std::int32_t moveX, std::int32_t moveY, std::int32_t pointerX, std::int32_t pointerY,
                    bool isPressed);
    // From a pointer-move message: its movement and place; pressed when its data is 1.
    explicit CUIFPenPosition(const GkMessage& message);

    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t pressed = 0;
};

} // namespace UIF
