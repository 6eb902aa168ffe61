#pragma once
// Turns the fingers on a touch screen into gesture records as the host's gesture messages give
// them: one finger pans (argument 0); two fingers zoom, pan or rotate, whichever of the three moves
// most once both fingers have moved and one of the three by a few pixels (or one finger alone by
// more), until a finger lifts; two fingers that lift
// without moving are a two-finger tap. A third finger ends the gesture under way. Points are client
// pixels. Plain arithmetic: the video thread feeds it SDL's finger events.
// Thread: the video thread (one tracker per window).
#include "platform/WindowEvent.h"

#include <cstdint>

namespace platform {

class GestureTracker {
public:
    // The records one finger event gives: none, one or two (the end of one gesture, then the begin
    // of the next).
    struct Records {
        GestureRecord record[2];
        int count = 0;
    };
    // A way shorter than this (pixels) decides nothing between zoom, pan and rotate.
    static constexpr float kDecidingMove = 8.0f;

    Records fingerDown(std::int64_t finger, float x, float y);
    Records fingerMotion(std::int64_t finger, float x, float y);
    Records fingerUp(std::int64_t finger, float x, float y);

private:
    enum class Mode { none, onePan, twoUndecided, zoom, twoPan, rotate, ignored };
    struct Finger {
        std::int64_t id = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    // The tracked finger of the id (one of the first two), or null.
    Finger* tracked(std::int64_t finger);
    float distance() const;
    float angle() const;
    // The record of the current mode with its argument, at the fingers' centre (one finger: its point).
    GestureRecord record(std::uint32_t flags) const;
    void add(Records& records, std::uint32_t flags) const;

    Mode m_mode = Mode::none;
    int m_down = 0;
    Finger m_fingers[2];
    // Where the two fingers came down, and the angle of the line between them there.
    Finger m_start[2];
    float m_startAngle = 0.0f;
};

} // namespace platform
