#pragma once
// Turns the desktop window's key and character input into kit key messages: the host's virtual
// keys with a kit code of their own (the cursor and editing keys, the modifiers, F1 to F12),
// typed characters, and the clipboard keys (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Insert, Shift+Insert),
// with the key-flag word built from the modifiers held. A key release without a code of its own
// repeats the character of the last key press.
// Thread: UI thread. One per window adapter.
#include <cstdint>

struct GkMessage;

namespace UUIWin32 {

// The kit code of the host's virtual key (platform::WindowEvent::virtualKey); 0 when it has none.
std::int16_t keyCodeOf(std::uint32_t virtualKey);
// The kit's key-flag word for the host's modifier word (platform::kMod...).
std::uint32_t keyFlagsOf(std::uint16_t modifiers);

class CKeyTranslator {
public:
    // Characters above this are not passed on: the codes from 600 up are the kit's own keys.
    static constexpr std::uint32_t kLastCharacter = 599;

    // What one key event gives.
    struct Result {
        bool message = false;    // a message was built
        bool copyScreen = false; // Ctrl+C: the screen goes to the clipboard as well
    };

    // A key going down or up (character 0, the virtual key) or a typed character (keyDown true,
    // virtual key 0), with the modifiers held at that moment. The message's type, data and
    // keyFlags are written; the other fields are left as they are.
    Result translate(std::uint32_t character, bool keyDown, std::uint32_t virtualKey, std::uint16_t modifiers,
                     GkMessage& message);

private:
    // The low byte of the code of the last key press, 0 when none is pending.
    std::uint8_t m_lastChar = 0;
};

} // namespace UUIWin32
