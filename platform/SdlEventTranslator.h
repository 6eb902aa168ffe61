#pragma once
// Turns SDL's events of one window into WindowEvents for the window's sink: keys with the host's
// virtual-key numbers and modifier word and the characters the host's keyboard types, mouse
// buttons, moves and the wheel (the mouse events SDL makes up from touches are left out: touches
// come as gestures), gestures from the finger events, moves of the window, its close button and
// exposure.
// Thread: the video thread. Owned by the window it translates for.
#include "platform/GestureTracker.h"

#include <cstdint>

union SDL_Event;

namespace platform {

class WindowEventSink;

// The host's virtual-key number of an SDL key code; 0 for a key outside the table.
std::uint32_t virtualKeyOf(std::int32_t sdlKeycode);
// The modifier word (kMod... bits) of SDL's modifier state.
std::uint16_t modifierWordOf(std::uint16_t sdlModifiers);

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(WindowEventSink& sink) : m_sink(sink) {}

    // The client area's size (finger positions come as fractions of it) and the width of the
    // window's frame left of and above it (window positions come as the client area's).
    void setGeometry(std::int32_t width, std::int32_t height, std::int32_t borderLeft, std::int32_t borderTop);

    // One event of the window (or of no window); events of other kinds are ignored.
    void translate(const SDL_Event& event);

private:
    void gestures(const GestureTracker::Records& records);
    void send(WindowEvent& event) { m_sink.onWindowEvent(event); }

    WindowEventSink& m_sink;
    GestureTracker m_gestures;
    std::uint16_t m_modifiers = 0;
    std::int32_t m_width = 1;
    std::int32_t m_height = 1;
    std::int32_t m_borderLeft = 0;
    std::int32_t m_borderTop = 0;
};

} // namespace platform
