/*
 * Maps one host key event to a kit message in stages: the key table and F-key range first, then
 * the typed character, then the character remembered from the last press. Presses are then checked
 * for clipboard keys, which replace the message type. The remembered character links calls, so
 * presses, characters and releases must be passed in the order they occur.
 */
#include "ui/UUIWin32/CKeyTranslator.h"

#include "gui_kit/core/GkMessage.h"
#include "platform/WindowEvent.h"
#include "ui/UUIWin32/KitMessageTypes.h"

namespace UUIWin32 {

namespace {

struct KeyCode {
    std::uint32_t virtualKey;
    std::int16_t code;
};

// Searched in this order; F1 to F12 follow as a range.
constexpr KeyCode kKeyCodes[] = {
    {46, GkMessage::kKeyDelete},      {45, GkMessage::kKeyInsert},    {36, GkMessage::kKeyHome},
    {35, GkMessage::kKeyEnd},         {33, GkMessage::kKeyPageUp},    {34, GkMessage::kKeyPageDown},
    {38, GkMessage::kKeyArrowUp},     {40, GkMessage::kKeyArrowDown}, {37, GkMessage::kKeyArrowLeft},
    {39, GkMessage::kKeyArrowRight},  {18, GkMessage::kKeyAlt},       {17, GkMessage::kKeyCtrl},
    {16, GkMessage::kKeyShift},       {20, GkMessage::kKeyCapsLock},  {144, GkMessage::kKeyNumLock},
    {145, GkMessage::kKeyScrollLock},
};
constexpr std::uint32_t kVirtualF1 = 112;
constexpr std::uint32_t kVirtualF12 = 123;
constexpr std::uint32_t kVirtualTab = 9;

// Ctrl with a letter is typed as the letter's place in the alphabet: C is 3, V 22, X 24.
constexpr std::int16_t kCtrlC = 3;
constexpr std::int16_t kCtrlV = 22;
constexpr std::int16_t kCtrlX = 24;
constexpr std::int16_t kFirstKeyWithoutCharacter = 256;

} // namespace

std::int16_t keyCodeOf(std::uint32_t virtualKey)
{
    for (const KeyCode& entry : kKeyCodes) {
        if (entry.virtualKey == virtualKey) {
            return entry.code;
        }
    }
    if (virtualKey >= kVirtualF1 && virtualKey <= kVirtualF12) {
        // Relies on the kit's F-key codes being consecutive: virtual key 115 gives kKeyF1 + 3.
        return static_cast<std::int16_t>(GkMessage::kKeyF1 + (virtualKey - kVirtualF1));
    }
    return 0;
}

std::uint32_t keyFlagsOf(std::uint16_t modifiers)
{
    // Modifiers add up: Alt with Num Lock gives 0x08 | 0x20 = 0x28.
    std::uint32_t flags = 0;
    if ((modifiers & platform::kModCapsLock) != 0) {
        flags |= 0x40;
    }
    if ((modifiers & platform::kModAlt) != 0) {
        flags |= 0x08;
    }
    if ((modifiers & platform::kModNumLock) != 0) {
        flags |= 0x20;
    }
    if ((modifiers & platform::kModScrollLock) != 0) {
        flags |= 0x10;
    }
    if ((modifiers & platform::kModShift) != 0) {
        flags |= GkMessage::kShiftKeys;
    }
    if ((modifiers & platform::kModCtrl) != 0) {
        flags |= GkMessage::kControlKey;
    }
    return flags;
}

CKeyTranslator::Result CKeyTranslator::translate(std::uint32_t character, bool keyDown, std::uint32_t virtualKey,
                                                 std::uint16_t modifiers, GkMessage& message)
{
    Result result;
    message.keyFlags = keyFlagsOf(modifiers);
    message.type = keyDown ? GkMessage::kKeyDown : GkMessage::kKeyUp;
    message.data = keyCodeOf(virtualKey);
    const bool ctrl = (modifiers & platform::kModCtrl) != 0;
    const bool shift = (modifiers & platform::kModShift) != 0;
    // Tab is not in the table, so without this a Ctrl+Tab press that brings no character would
    // give no message.
    if (virtualKey == kVirtualTab && ctrl) {
        message.data = static_cast<std::int16_t>(kVirtualTab);
    }
    if (message.data == 0) {
        if (character != 0 && character <= kLastCharacter) {
            // Typing "a" takes three calls: the press of virtual key 65 has neither code nor
            // character and gives nothing, character 97 gives the key-down and is remembered, and
            // the release takes 97 from memory and clears it. A second such release gives nothing.
            message.data = static_cast<std::int16_t>(character);
        } else if (character == 0 && !keyDown && m_lastChar != 0) {
            message.data = m_lastChar;
            m_lastChar = 0;
        } else {
            return result;
        }
    }
    if (keyDown) {
        m_lastChar = static_cast<std::uint8_t>(message.data & 0xFF);
        if (message.data == kCtrlC) {
            message.type = kMsgCopy;
            result.copyScreen = true;
        } else if (message.data == kCtrlV) {
            message.type = kMsgPaste;
        } else if (message.data == kCtrlX) {
            message.type = kMsgCut;
        } else if (message.data == GkMessage::kKeyInsert) {
            if (shift) {
                message.type = kMsgPaste;
            }
            // Tested after Shift, so copy wins when both are held. Unlike Ctrl+C, this does not
            // ask for a screen copy.
            if (ctrl) {
                message.type = kMsgCopy;
            }
        }
    }
    // With Alt held, codes from 256 up are not reported, while lower ones still are. The message
    // has already been written by now, so callers must go by `result.message`.
    if ((modifiers & platform::kModAlt) != 0 && message.data >= kFirstKeyWithoutCharacter) {
        return result;
    }
    result.message = true;
    return result;
}

} // namespace UUIWin32
