#pragma once
// Turns the host's touch-gesture records into kit gesture messages (zoom, rotate, two-finger pan,
// two-finger tap) or, for a one-finger pan, into the press, move and release of the pointing
// device. The decoder remembers the location and argument of the previous gesture record: the
// movement, the zoom factor and the rotation angle are taken relative to them.
// Thread: UI thread. One per window adapter.
#include "gui_kit/core/GkMessage.h"

#include <cstdint>

namespace platform {
struct GestureRecord;
}

namespace UUIWin32 {

class CGestureDecoder {
public:
    // What one gesture record gives.
    struct Outcome {
        // The record was a gesture the decoder knows (zoom, pan, rotate, two-finger tap, press and
        // tap); any other is left to the window's default handling.
        bool handled = false;
        // `message` is to be pushed to the kit.
        bool push = false;
        GkMessage message;
        // Pointing-device actions (press 1, move 2, release 0) at (message.x, message.y), in order.
        int pointingCount = 0;
        std::int32_t pointingActions[2] = {};
    };

    Outcome decode(const platform::GestureRecord& record);

private:
    std::int32_t m_lastX = 0;
    std::int32_t m_lastY = 0;
    std::uint64_t m_lastArgument = 0;
    // The first rotate record after a rotate begin reports no angle.
    bool m_rotationSkip = true;
};

} // namespace UUIWin32
