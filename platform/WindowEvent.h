#pragma once
// What the user does to a window of the video thread, as small plain records: the video thread
// turns SDL's events into them and hands each to the sink the window's owner registered. Keys
// carry the host's virtual-key numbers and modifier word, so that a key table written for the
// host's keyboard serves them unchanged.
// Thread: the records are values; the sink is called on the video thread.
#include <cstdint>

namespace platform {

// Bits of the modifier word: keys held and locks on when the key event happened.
constexpr std::uint16_t kModAlt = 0x02;
constexpr std::uint16_t kModCtrl = 0x08;
constexpr std::uint16_t kModShift = 0x10;
constexpr std::uint16_t kModNumLock = 0x20;
constexpr std::uint16_t kModScrollLock = 0x40;
constexpr std::uint16_t kModCapsLock = 0x80;

// A touch gesture as the host's gesture messages report it.
struct GestureRecord {
    // What the gesture is.
    static constexpr std::uint32_t kZoom = 3;
    static constexpr std::uint32_t kPan = 4;
    static constexpr std::uint32_t kRotate = 5;
    static constexpr std::uint32_t kTwoFingerTap = 6;
    static constexpr std::uint32_t kPressAndTap = 7;
    // Flag bits: the first and the last record of one gesture (a record may be both).
    static constexpr std::uint32_t kBegin = 1;
    static constexpr std::uint32_t kEnd = 4;

    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    // The gesture's centre in the window's client area, pixels.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Zoom: the distance between the fingers, pixels. Pan: the distance between the fingers for
    // two, 0 for one finger. Rotate: the angle turned since the begin, a in radians
    // (-2 pi .. 2 pi), coded as (a + 2 pi) / (4 pi) * 65535. Otherwise 0.
    std::uint64_t argument = 0;
};

struct WindowEvent {
    enum class Kind : std::uint8_t {
        mouseButton, // button, pressed, x, y (client point)
        mouseMove,   // x, y (client point)
        wheel,       // x, y (client point of the pointer), wheelDelta (> 0 forward, away from the user)
        keyDown,     // virtualKey, modifiers; each repeat of a held key is one more keyDown
        keyUp,       // virtualKey, modifiers
        text,        // character (see below), modifiers
        gesture,     // gesture
        move,        // x, y: the window's outer top-left corner on the desktop
        close,       // the user asks to close the window (it stays open until its owner closes it)
        expose,      // the window's contents were lost or it was shown again: present it anew
    };
    // Mouse buttons.
    static constexpr std::uint8_t kLeft = 1;
    static constexpr std::uint8_t kMiddle = 2;
    static constexpr std::uint8_t kRight = 3;

    Kind kind = Kind::expose;
    std::uint8_t button = 0;
    bool pressed = false;
    std::uint16_t modifiers = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t wheelDelta = 0;
    // The host's virtual-key number (letters 'A'..'Z' and digits '0'..'9' as their upper-case
    // character; Enter 13, Escape 27, Tab 9, Backspace 8, Space 32, Delete 46, Insert 45, Home 36,
    // End 35, Page Up 33, Page Down 34, arrows 37..40, Alt 18, Ctrl 17, Shift 16, Caps Lock 20,
    // Num Lock 144, Scroll Lock 145, F1..F12 112..123); keys outside these come as 0.
    std::uint32_t virtualKey = 0;
    // A typed character (Unicode code point), after its keyDown as on the host: text input, and
    // the control characters the host's keyboard types: Backspace 8, Tab 9, Enter 13, Escape 27,
    // Ctrl with a letter 1..26 (Ctrl+C is 3).
    std::uint32_t character = 0;
    GestureRecord gesture;
};

// Receives the events of one window. Called on the video thread, one event at a time, never
// after the window's close has returned. It must not call back into the window it serves (open,
// present, close would wait for the video thread it runs on); it hands the event on and returns.
class WindowEventSink {
public:
    virtual void onWindowEvent(const WindowEvent& event) = 0;

protected:
    ~WindowEventSink() = default;
};

} // namespace platform
