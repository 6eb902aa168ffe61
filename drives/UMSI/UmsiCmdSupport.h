#pragma once
// Package-internal: what the drive's script commands share. Nothing outside drives/UMSI includes
// this header.
#include <cstdint>
#include <string>

namespace SERI {
class ISerContext;
}

namespace UMSI {

// The attributes of the two move commands, in their serialisation order: "WindowName",
// "SoftStop", "Direction", "Rotations", "Speed" and "TimeoutMs".
struct MoveOrderAttributes {
    std::string windowName;
    bool softStop = false;
    std::int32_t direction = 0;
    std::uint32_t rotations = 0;
    std::uint32_t speed = 0;
    std::int32_t timeoutMs = 0;

    void serialize(SERI::ISerContext& context);
    // A time-out of 0 stands for 10 ms, and the attribute keeps the 10; the time-out to start,
    // none when negative.
    std::int32_t takeTimeout();
    // The stop order, a run without a target, or a window the drive knows.
    bool isKnownTarget() const;
};

// False for a window name the drive's window table does not hold (traced "Unknown Window: "
// there); true when it holds it, and when there is no window table to ask (no drive).
bool isKnownWindow(const std::string& windowName);

} // namespace UMSI
