// Key translation of the desktop window: the key table, the key flags, typed characters, the
// clipboard keys, the repeated character of a release, and the keys that give no message.
#include "ui/UUIWin32/CKeyTranslator.h"
#include "ui/UUIWin32/KitMessageTypes.h"

#include "gui_kit/core/GkMessage.h"
#include "platform/WindowEvent.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using UUIWin32::CKeyTranslator;

// The input of one translate call. A typed character comes with virtualKey 0, a key press or
// release with character 0.
struct Key {
    std::uint32_t character;
    bool down;
    std::uint32_t virtualKey;
    std::uint16_t modifiers;
};

// What one call must give. Where message is false, type and data are 0, as run() fills them.
struct Expected {
    bool message;
    std::uint16_t type;
    std::int16_t data;
    bool copyScreen;
};

// Reads the message's fields just when the translator reports a message, so a dropped key compares
// equal to zeros whatever the message holds. The copyScreen flag is passed on in either case.
Expected run(CKeyTranslator& translator, const Key& key)
{
    GkMessage message;
    const CKeyTranslator::Result result =
        translator.translate(key.character, key.down, key.virtualKey, key.modifiers, message);
    return {result.message, result.message ? message.type : std::uint16_t{0},
            result.message ? message.data : std::int16_t{0}, result.copyScreen};
}

constexpr std::uint16_t kCtrl = platform::kModCtrl;
constexpr std::uint16_t kShift = platform::kModShift;
constexpr std::uint16_t kAlt = platform::kModAlt;
constexpr std::uint16_t kDown = GkMessage::kKeyDown;
constexpr std::uint16_t kUp = GkMessage::kKeyUp;

} // namespace

TEST(KeyTranslation, TableCodesAndFlags)
{
    struct Case {
        std::uint32_t virtualKey;
        std::int16_t code;
    };
    // Code 0 means the key has no entry. The run from 112 to 123 maps to 650 to 661, one code per
    // key (code = key + 538), and its neighbours 111 and 124 check both ends.
    const Case cases[] = {{46, 600},  {45, 601},  {36, 602}, {35, 603}, {33, 604}, {34, 605}, {38, 606},  {40, 607},
                          {37, 608},  {39, 609},  {18, 610}, {17, 611}, {16, 612}, {20, 613}, {144, 614}, {145, 615},
                          {112, 650}, {123, 661}, {65, 0},   {13, 0},   {111, 0},  {124, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UUIWin32::keyCodeOf(c.virtualKey), c.code) << c.virtualKey;
    }
    EXPECT_EQ(UUIWin32::keyFlagsOf(0), 0U);
    EXPECT_EQ(UUIWin32::keyFlagsOf(platform::kModCapsLock), 0x40U);
    EXPECT_EQ(UUIWin32::keyFlagsOf(platform::kModAlt), 0x08U);
    EXPECT_EQ(UUIWin32::keyFlagsOf(platform::kModNumLock), 0x20U);
    EXPECT_EQ(UUIWin32::keyFlagsOf(platform::kModScrollLock), 0x10U);
    // Shift sets two bits where the other modifiers set one each.
    EXPECT_EQ(UUIWin32::keyFlagsOf(platform::kModShift), 0x03U);
    EXPECT_EQ(UUIWin32::keyFlagsOf(platform::kModCtrl), 0x04U);
    // The six modifiers together give 0x40 + 0x20 + 0x10 + 0x08 + 0x04 + 0x03 = 0x7F; the
    // remaining input bits add nothing.
    EXPECT_EQ(UUIWin32::keyFlagsOf(0xFF), 0x7FU);

    CKeyTranslator translator;
    GkMessage message;
    ASSERT_TRUE(translator.translate(0, true, 36, kShift | platform::kModNumLock, message).message);
    // The flags also reach the message through translate: 0x20 for NumLock plus 0x03 for Shift.
    EXPECT_EQ(message.keyFlags, 0x23U);
}

// Sequences as the platform delivers them: a key's keyDown, then its character, then its keyUp.
TEST(KeyTranslation, SequencesOfKeysAndCharacters)
{
    struct Step {
        Key key;
        Expected expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Steps within a case build on each other. A release carries no character of its own, so it
    // takes the one last typed and uses it up: after 'a' the first release of key 65 gives a
    // key-up with 'a', the second gives nothing. A key with a table code, such as 45, releases
    // with that code. Characters stop at 599 because 600 is the first table code; a larger one
    // would be read as a special key, and 0x20AC (8364) is dropped by the same limit.
    const Case cases[] = {
        {"a letter: its key gives nothing, its character a press, its release repeats it",
         {{{0, true, 65, 0}, {false, 0, 0, false}},
          {{'a', true, 0, 0}, {true, kDown, 'a', false}},
          {{0, false, 65, 0}, {true, kUp, 'a', false}},
          {{0, false, 65, 0}, {false, 0, 0, false}}}},
        {"Ctrl+C copies the screen",
         {{{0, true, 17, kCtrl}, {true, kDown, 611, false}},
          {{0, true, 67, kCtrl}, {false, 0, 0, false}},
          {{3, true, 0, kCtrl}, {true, UUIWin32::kMsgCopy, 3, true}},
          {{0, false, 67, kCtrl}, {true, kUp, 3, false}}}},
        {"Ctrl+V pastes, Ctrl+X cuts",
         {{{22, true, 0, kCtrl}, {true, UUIWin32::kMsgPaste, 22, false}},
          {{24, true, 0, kCtrl}, {true, UUIWin32::kMsgCut, 24, false}}}},
        {"Ctrl+Insert copies without the screen, Shift+Insert pastes, Ctrl wins over Shift",
         {{{0, true, 45, kCtrl}, {true, UUIWin32::kMsgCopy, 601, false}},
          {{0, true, 45, kShift}, {true, UUIWin32::kMsgPaste, 601, false}},
          {{0, true, 45, kCtrl | kShift}, {true, UUIWin32::kMsgCopy, 601, false}},
          {{0, false, 45, kShift}, {true, kUp, 601, false}},
          {{0, true, 45, 0}, {true, kDown, 601, false}}}},
        {"Ctrl+Tab is Tab", {{{0, true, 9, kCtrl}, {true, kDown, 9, false}}, {{0, true, 9, 0}, {false, 0, 0, false}}}},
        {"Alt with a key without a character gives nothing, with a character it does",
         {{{0, true, 112, kAlt}, {false, 0, 0, false}},
          {{0, true, 46, kAlt}, {false, 0, 0, false}},
          {{'x', true, 0, kAlt}, {true, kDown, 'x', false}},
          {{0, true, 112, 0}, {true, kDown, 650, false}}}},
        {"characters of the kit's own key codes are dropped",
         {{{599, true, 0, 0}, {true, kDown, 599, false}},
          {{600, true, 0, 0}, {false, 0, 0, false}},
          {{0x20AC, true, 0, 0}, {false, 0, 0, false}}}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so that a character typed in one case cannot show up in
        // a release of the next.
        CKeyTranslator translator;
        int index = 0;
        for (const Step& step : c.steps) {
            const Expected got = run(translator, step.key);
            // The four fields are compared one by one, without stopping, so that a failure names
            // the case, the step and the field, and later steps still run.
            EXPECT_EQ(got.message, step.expected.message) << c.name << ", step " << index;
            EXPECT_EQ(got.type, step.expected.type) << c.name << ", step " << index;
            EXPECT_EQ(got.data, step.expected.data) << c.name << ", step " << index;
            EXPECT_EQ(got.copyScreen, step.expected.copyScreen) << c.name << ", step " << index;
            ++index;
        }
    }
}
