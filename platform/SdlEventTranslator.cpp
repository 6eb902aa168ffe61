/*
 * Each SDL event is turned into no, one or several WindowEvents, which go to the sink before
 * translate returns. Key events refresh the remembered modifier word, and the text events that
 * follow borrow it, since SDL's text events carry none. Finger events are scaled to client-area
 * pixels and passed to the gesture tracker, whose resulting records are sent on. The sizes and
 * frame widths come from setGeometry, so it has to be called whenever they change; until then the
 * size counts as 1 by 1 and the frame as zero.
 */
#include "platform/SdlEventTranslator.h"

#include "platform/WindowEvent.h"

#include <SDL.h>

namespace platform {

namespace {

// Several SDL keys may share one number (both Shift keys give 16), so the table cannot be read
// backwards to tell left from right.
struct KeyEntry {
    SDL_Keycode sdl;
    std::uint32_t virtualKey;
};

// The keys with their own virtual-key number besides letters and digits.
constexpr KeyEntry kKeys[] = {
    {SDLK_DELETE, 46},   {SDLK_INSERT, 45},        {SDLK_HOME, 36},        {SDLK_END, 35},
    {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34},      {SDLK_UP, 38},          {SDLK_DOWN, 40},
    {SDLK_LEFT, 37},     {SDLK_RIGHT, 39},         {SDLK_LALT, 18},        {SDLK_RALT, 18},
    {SDLK_LCTRL, 17},    {SDLK_RCTRL, 17},         {SDLK_LSHIFT, 16},      {SDLK_RSHIFT, 16},
    {SDLK_CAPSLOCK, 20}, {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145}, {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27},        {SDLK_TAB, 9},          {SDLK_BACKSPACE, 8},
    {SDLK_SPACE, 32},    {SDLK_F1, 112},           {SDLK_F2, 113},         {SDLK_F3, 114},
    {SDLK_F4, 115},      {SDLK_F5, 116},           {SDLK_F6, 117},         {SDLK_F7, 118},
    {SDLK_F8, 119},      {SDLK_F9, 120},           {SDLK_F10, 121},        {SDLK_F11, 122},
    {SDLK_F12, 123},
};

// The next code point of UTF-8 text, or 0 at its end or at a broken sequence (the rest is dropped).
std::uint32_t nextCodePoint(const char*& text)
{
    // Unsigned, because a plain char may be negative from 0x80 up and would then miss the range
    // tests below.
    const auto lead = static_cast<unsigned char>(*text);
    if (lead == 0) {
        return 0;
    }
    // An ASCII byte keeps these values and is its own code point. A longer example: the bytes C3
    // A9 give more = 1 and code = 3, then (3 << 6) | 0x29 = 0xE9.
    int more = 0;
    std::uint32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        more = 3;
        code = lead & 0x07u;
    } else if (lead >= 0xE0) {
        more = 2;
        code = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        more = 1;
        code = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return 0;
    }
    ++text;
    for (; more > 0; --more, ++text) {
        const auto next = static_cast<unsigned char>(*text);
        // The terminating zero fails this test too, so a sequence cut short at the end of the text
        // is not read past it.
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    return code;
}

// The character the host's keyboard types with the key besides text: control characters.
std::uint32_t controlCharacterOf(std::uint32_t virtualKey, std::uint16_t modifiers)
{
    // Backspace, Tab, Enter and Escape have virtual-key numbers equal to their control characters,
    // whatever modifiers are held.
    if (virtualKey == 8 || virtualKey == 9 || virtualKey == 13 || virtualKey == 27) {
        return virtualKey;
    }
    // Ctrl+C gives 67 - 65 + 1 = 3. With Alt held as well there is no control character.
    if ((modifiers & kModCtrl) != 0 && (modifiers & kModAlt) == 0 && virtualKey >= 'A' && virtualKey <= 'Z') {
        return virtualKey - 'A' + 1;
    }
    return 0;
}

} // namespace

std::uint32_t virtualKeyOf(std::int32_t sdlKeycode)
{
    // SDL names letter keys by their lower-case character, the host by the upper-case one: 97 for
    // the A key becomes 65. Digits have the same number on both sides.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return static_cast<std::uint32_t>(sdlKeycode - SDLK_a + 'A');
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return static_cast<std::uint32_t>(sdlKeycode);
    }
    for (const KeyEntry& entry : kKeys) {
        if (entry.sdl == sdlKeycode) {
            return entry.virtualKey;
        }
    }
    return 0;
}

std::uint16_t modifierWordOf(std::uint16_t sdlModifiers)
{
    std::uint16_t word = 0;
    // Each KMOD mask for Shift, Ctrl and Alt covers the left and the right key, so either one sets
    // the bit.
    word |= (sdlModifiers & KMOD_SHIFT) != 0 ? kModShift : 0;
    word |= (sdlModifiers & KMOD_CTRL) != 0 ? kModCtrl : 0;
    word |= (sdlModifiers & KMOD_ALT) != 0 ? kModAlt : 0;
    word |= (sdlModifiers & KMOD_CAPS) != 0 ? kModCapsLock : 0;
    word |= (sdlModifiers & KMOD_NUM) != 0 ? kModNumLock : 0;
    word |= (sdlModifiers & KMOD_SCROLL) != 0 ? kModScrollLock : 0;
    return word;
}

void SdlEventTranslator::setGeometry(std::int32_t width, std::int32_t height, std::int32_t borderLeft,
                                     std::int32_t borderTop)
{
    m_width = width;
    m_height = height;
    m_borderLeft = borderLeft;
    m_borderTop = borderTop;
}

// Sends the records in order, with the gesture's position repeated in the event's own x and y; a
// count of zero sends nothing.
void SdlEventTranslator::gestures(const GestureTracker::Records& records)
{
    for (int i = 0; i < records.count; ++i) {
        WindowEvent event;
        event.kind = WindowEvent::Kind::gesture;
        event.gesture = records.record[i];
        event.x = event.gesture.x;
        event.y = event.gesture.y;
        send(event);
    }
}

void SdlEventTranslator::translate(const SDL_Event& sdl)
{
    WindowEvent event;
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Kept beyond this event, for the characters of a later SDL_TEXTINPUT.
        m_modifiers = modifierWordOf(sdl.key.keysym.mod);
        event.kind = sdl.type == SDL_KEYDOWN ? WindowEvent::Kind::keyDown : WindowEvent::Kind::keyUp;
        event.virtualKey = virtualKeyOf(sdl.key.keysym.sym);
        event.modifiers = m_modifiers;
        event.pressed = sdl.type == SDL_KEYDOWN;
        // The key goes out before its character. Keys outside the table are sent too, with number
        // 0, and so are the repeats of a held key.
        send(event);
        if (sdl.type == SDL_KEYDOWN) {
            if (const std::uint32_t control = controlCharacterOf(event.virtualKey, m_modifiers); control != 0) {
                WindowEvent typed;
                typed.kind = WindowEvent::Kind::text;
                typed.character = control;
                typed.modifiers = m_modifiers;
                send(typed);
            }
        }
        return;
    }
    case SDL_TEXTINPUT: {
        const char* text = sdl.text.text;
        // One SDL text event can hold several characters; each becomes an event of its own.
        for (std::uint32_t code = nextCodePoint(text); code != 0; code = nextCodePoint(text)) {
            WindowEvent typed;
            typed.kind = WindowEvent::Kind::text;
            typed.character = code;
            typed.modifiers = m_modifiers;
            send(typed);
        }
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Left, middle and right (1 to 3) pass; the extra side buttons are dropped.
        if (sdl.button.which == SDL_TOUCH_MOUSEID || sdl.button.button < SDL_BUTTON_LEFT ||
            sdl.button.button > SDL_BUTTON_RIGHT) {
            return;
        }
        event.kind = WindowEvent::Kind::mouseButton;
        event.button = sdl.button.button;
        event.pressed = sdl.type == SDL_MOUSEBUTTONDOWN;
        event.x = sdl.button.x;
        event.y = sdl.button.y;
        send(event);
        return;
    case SDL_MOUSEMOTION:
        if (sdl.motion.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        event.kind = WindowEvent::Kind::mouseMove;
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        send(event);
        return;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, so it is turned back. Purely sideways
        // scrolling has y = 0 and sends nothing.
        const std::int32_t delta = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        if (sdl.wheel.which == SDL_TOUCH_MOUSEID || delta == 0) {
            return;
        }
        event.kind = WindowEvent::Kind::wheel;
        event.wheelDelta = delta;
        event.x = sdl.wheel.mouseX;
        event.y = sdl.wheel.mouseY;
        send(event);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // A finger at 0.5 in a client area 800 wide is at pixel 400.
        const float x = sdl.tfinger.x * static_cast<float>(m_width);
        const float y = sdl.tfinger.y * static_cast<float>(m_height);
        const std::int64_t finger = sdl.tfinger.fingerId;
        gestures(sdl.type == SDL_FINGERDOWN     ? m_gestures.fingerDown(finger, x, y)
                 : sdl.type == SDL_FINGERMOTION ? m_gestures.fingerMotion(finger, x, y)
                                                : m_gestures.fingerUp(finger, x, y));
        return;
    }
    case SDL_QUIT:
        // The desktop asks the program to end (its last window closed, the session ends): for the
        // machine window that is its close.
        event.kind = WindowEvent::Kind::close;
        send(event);
        return;
    case SDL_WINDOWEVENT:
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_MOVED:
            event.kind = WindowEvent::Kind::move;
            // Steps from the client area's corner to the frame's: client x 108 with a left border
            // of 8 gives 100.
            event.x = sdl.window.data1 - m_borderLeft;
            event.y = sdl.window.data2 - m_borderTop;
            send(event);
            return;
        case SDL_WINDOWEVENT_CLOSE:
            event.kind = WindowEvent::Kind::close;
            send(event);
            return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            event.kind = WindowEvent::Kind::expose;
            send(event);
            return;
        default:
            return;
        }
    default:
        return;
    }
}

} // namespace platform
