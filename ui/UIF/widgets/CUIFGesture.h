#pragma once
// A touch gesture as the widget hands it to its gesture callbacks: its kind, its point, the
// movement and the factor that the gesture message carries.
// Thread: UI thread. A plain value, built by the widget for each gesture message.
#include <cstdint>

struct GkMessage;

namespace UIF {

class CUIFGesture {
public:
    enum Kind : std::int32_t {
        kNone = 0,
        kZoomBegin = 1,
        kZoomUpdate = 2, // also the mouse wheel
        kZoomEnd = 3,
        kRotateBegin = 4,
        kRotateUpdate = 5,
        kRotateEnd = 6,
        kPanBegin = 7,
        kPanUpdate = 8,
        kPanEnd = 9,
        kTwoFingerTap = 10,
    };

    CUIFGesture() = default;
    // The kind is the message type less 41 for the gesture types 42 to 51, none for any other.
    explicit CUIFGesture(const GkMessage& message);

    // The gesture kind of a kit message type.
    static std::int32_t kindOf(std::uint16_t messageType);

    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t kind = kNone;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The message's 32-bit data taken whole: the zoom or wheel factor, the rotation angle, the
    // finger distance of a pan.
    float factor = 0.0F;
};

} // namespace UIF
