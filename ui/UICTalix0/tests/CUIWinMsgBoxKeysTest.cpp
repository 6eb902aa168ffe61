// The message box's keyboard (type 5) and keypad (type 6) with the real screen files, driven by
// touches on the kit's screen: keys of every layout append their texts, the 350-character limit
// cuts a key's text, backspace takes a character reference whole but a half one character by
// character, the field clears, OK commits the text converted by the parameter's type into its
// TEMP layer and cancel leaves it; the layout list shows and highlights the layout of the one
// model it shares with the layout deck, and every box starts on the first layout. The six layouts
// and the keypad are compared with their reference pictures.
#include "ui/UICTalix0/tests/MsgBoxTestKit.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace msgboxkeystest {

// Parameters of the dictionary by type.
constexpr std::uint16_t kStringId = 140;
constexpr std::uint16_t kLongId = 134;
constexpr std::uint16_t kBoolId = 181;

// Box types as show takes them. The keyboard tests type through kKeyboardKeys and the keypad tests
// through kKeypadKeys, since the two cards place their keys differently.
constexpr std::int32_t kKeyboard = 5;
constexpr std::int32_t kKeypad = 6;

// The deduced type of the argument picks the CVariant constructor and so the type of the TEMP
// value. Callers therefore write std::int32_t{7} for a long, true for a bool and a string for a
// string.
template <class Value>
PARI::ParameterPtr keysTempParameter(std::uint16_t id, Value value)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return parameter;
}

// The TEMP value as "<type>:<value>", "none" without one.
std::string keysTempValue(const PARI::ParameterPtr& parameter)
{
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, false);
    if (value.isNull()) {
        return "none";
    }
    // The prefix keeps values of different types apart: a cleared long reads "long:0" and a
    // cleared bool "bool:false", so a commit that changed the value's type would fail the
    // comparison.
    switch (value->getType()) {
    case PARI::CVariant::eBool:
        return value->getBool() ? "bool:true" : "bool:false";
    case PARI::CVariant::eLong:
        return "long:" + std::to_string(value->getLong());
    case PARI::CVariant::eString:
        return "string:" + value->getString();
    default:
        // A type without a case still gives a readable string, so the failed comparison shows
        // which type arrived.
        return "type " + std::to_string(value->getType());
    }
}

// Screen points of the keyboard card: a key of a layout is reached by that layout's button first.
struct KeyboardKey {
    // The name a test types the key by. For a key of the layouts it is also the exact text the key
    // appends, so the euro key is listed as its seven-character reference.
    const char* text;
    // Zero-based place of the layout's button in the list, 0 to 5, as layoutButtonX takes it.
    int layout; // -1: no layout button first
    std::int16_t x;
    std::int16_t y;
};

// Key centres: the layout deck lies at y 46, keys are 46 x 38.
constexpr std::int16_t keyX(int left)
{
    // Half of the key's width of 46: keyX(13) is 36.
    return static_cast<std::int16_t>(left + 23);
}
constexpr std::int16_t keyY(int top)
{
    // Deck top, key top within the deck, half a key's height: keyY(0) is 65 and keyY(42) is 107.
    return static_cast<std::int16_t>(46 + top + 19);
}

// "A", "a" and "1" share the point (36, 65), so a key's layout is as much a part of its address as
// its coordinates. The space key has layout -1 and is touched on whichever layout is showing. A
// key that a new test wants to type must be added here first.
constexpr KeyboardKey kKeyboardKeys[] = {
    {"A", 0, keyX(13), keyY(0)},
    {"a", 1, keyX(13), keyY(0)},
    {"b", 1, keyX(64), keyY(0)},
    {"c", 1, keyX(115), keyY(0)},
    {"\xC6", 2, keyX(318), keyY(0)},
    {"1", 4, keyX(13), keyY(0)},
    {"2", 4, keyX(64), keyY(0)},
    {"3", 4, keyX(115), keyY(0)},
    {"7", 4, keyX(319), keyY(0)},
    {"9", 4, keyX(421), keyY(0)},
    {"&#8364;", 4, keyX(115), keyY(42)},
    {"&", 4, keyX(421), keyY(42)},
    {"-", 4, keyX(115), keyY(84)},
    {".", 4, keyX(268), keyY(84)},
    {";", 4, keyX(370), keyY(84)},
    {"#", 5, keyX(64), keyY(0)},
    {"\"", 5, keyX(268), keyY(0)},
    {" ", -1, 178 + 62, keyY(126)},
    // Not keys of the layouts.
    {"field", -1, 13 + 200, 4 + 19},
    {"backspace", -1, 421 + 23, 4 + 19},
    {"OK", -1, 339 + 35, 217 + 25},
    {"cancel", -1, 410 + 35, 217 + 25},
};

// The centre of layout button n in the list at (13, 217).
std::int16_t layoutButtonX(int layout)
{
    // Buttons repeat every 54 pixels and 25 is half a button: layout 3 gives 13 + 162 + 25 = 200.
    // The same pitch of 54 is used in highlighted() to get back from a position to a layout.
    return static_cast<std::int16_t>(13 + 54 * layout + 25);
}
constexpr std::int16_t kLayoutButtonY = 217 + 25;

// Keypad points: the keypad panel lies at (159, 19), its keys are 50 x 42.
struct KeypadKey {
    const char* text;
    std::int16_t x;
    std::int16_t y;
};
// Columns are 56 apart and rows 47, the rows starting at 49 below the panel's top. So "0", in the
// middle column of the last row, is touched at (240, 230). OK and cancel are given from the
// screen's origin instead, not from the panel's.
constexpr KeypadKey kKeypadKeys[] = {
    {"1", 159 + 25, 19 + 49 + 21},          {"2", 159 + 56 + 25, 19 + 49 + 21},  {"3", 159 + 112 + 25, 19 + 49 + 21},
    {"4", 159 + 25, 19 + 96 + 21},          {"0", 159 + 56 + 25, 19 + 190 + 21}, {"field", 159 + 53, 19 + 21},
    {"backspace", 159 + 112 + 25, 19 + 21}, {"OK", 325 + 35, 212 + 25},          {"cancel", 400 + 35, 212 + 25},
};

// Adds typing by key name and access to the shown card's parts to the kit. The helpers work on the
// box that is open at that moment, so they belong inside the steps given to show, not before or
// after it.
class KeysBox : public msgboxtest::MsgBoxKit {
protected:
    // In a step: the keys' touches, each layout key after its layout's button.
    void typeOnKeyboard(const std::vector<std::string>& keys)
    {
        // The layout button is touched for each layout key, even if its layout is already showing.
        // {"A", "b", " ", "1"} thus makes seven touches and leaves the keyboard on layout 4, where
        // a following key with layout -1 finds it.
        for (const std::string& key : keys) {
            const KeyboardKey* found = nullptr;
            for (const KeyboardKey& candidate : kKeyboardKeys) {
                // Compares the characters, not the pointers, and keeps the first match.
                found = found == nullptr && key == candidate.text ? &candidate : found;
            }
            // The assertion leaves this helper alone, not the test: the remaining keys go untyped,
            // and the caller's code after the call goes on.
            ASSERT_NE(found, nullptr) << "no key " << key;
            if (found->layout >= 0) {
                touch(layoutButtonX(found->layout), kLayoutButtonY);
            }
            touch(found->x, found->y);
        }
    }
    void typeOnKeypad(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys) {
            const KeypadKey* found = nullptr;
            for (const KeypadKey& candidate : kKeypadKeys) {
                found = found == nullptr && key == candidate.text ? &candidate : found;
            }
            ASSERT_NE(found, nullptr) << "no key " << key;
            touch(found->x, found->y);
        }
    }
    // In a step: the box's text.
    std::string typed() const { return box()->getTextModel()->getText(); }

    // In a step: the layout deck and the layout list of the shown keyboard card.
    UIF::CUIFCardDeck* layoutDeck() const { return childOfCard<UIF::CUIFCardDeck>(); }
    UIF::CUIFList* layoutList() const { return childOfCard<UIF::CUIFList>(); }
    // In a step: the layout buttons that the list shows selected.
    std::vector<int> highlighted() const
    {
        // Without a list the result stays empty, which fails a comparison with the expected layout
        // instead of crashing.
        std::vector<int> rows;
        UIF::CUIFList* list = layoutList();
        for (GkThing* child = list != nullptr ? list->FirstChild() : nullptr; child != nullptr;
             child = child->NextSibling()) {
            // Children that are not widgets have no presentation model to ask and are passed over.
            auto* button = dynamic_cast<UIF::CUIFWidget*>(child);
            if (button != nullptr && button->getPresentationModel()->isSelected()) {
                // Whole-number division turns the x of button n, 54 * n, back into n. Inserting at
                // the front reverses the kit's child order.
                rows.insert(rows.begin(), button->getPosition().x / 54);
            }
        }
        return rows;
    }

private:
    // Looks at the direct children of the main deck's current card and returns the first of the
    // wanted kind. Nothing deeper is searched, and a missing deck, card or child gives nullptr.
    template <class Kind>
    Kind* childOfCard() const
    {
        UIF::CUIFCardDeck* deck = mainDeck();
        UIF::CUIFWidget* card = deck != nullptr ? deck->currentWidget() : nullptr;
        for (GkThing* child = card != nullptr ? card->FirstChild() : nullptr; child != nullptr;
             child = child->NextSibling()) {
            if (auto* found = dynamic_cast<Kind*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
};

// The pixels of the keyboard's text field.
std::vector<std::uint32_t> keysFieldPixels(const gktest::Picture& picture)
{
    // Takes just the field's rectangle, 403 by 38 pixels, row by row, so that keys and layout
    // buttons elsewhere on the screen have no part in a comparison.
    std::vector<std::uint32_t> pixels;
    for (int y = 4; y < 4 + 38; ++y) {
        for (int x = 13; x < 13 + 403; ++x) {
            pixels.push_back(picture.At(x, y));
        }
    }
    return pixels;
}

TEST_F(KeysBox, KeyboardKeysOfEveryKindAppendTheirTextsAndOkCommitsThem)
{
    const PARI::ParameterPtr parameter = keysTempParameter(kStringId, "");
    std::vector<std::string> texts;
    const std::int32_t result = show(kKeyboard, "", parameter,
                                     {
                                         [&] { texts.push_back(typed()); },
                                         [&] {
                                             typeOnKeyboard({"A", "b", " ", "1"});
                                         },
                                         [&] { texts.push_back(typed()); },
                                         [&] {
                                             typeOnKeyboard({"\xC6", "\"", "&#8364;"});
                                         },
                                         [&] { texts.push_back(typed()); },
                                         [&] { typeOnKeyboard({"OK"}); },
                                     });
    // The text survives the changes of layout between the keys. The euro key counts as seven
    // characters in it, not as one sign.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Ab 1", "Ab 1\xC6\"&#8364;"}));
    EXPECT_EQ(result, 0);
    // OK stores the reference as typed, without turning it into a euro sign.
    EXPECT_EQ(keysTempValue(parameter), "string:Ab 1\xC6\"&#8364;");
}

TEST_F(KeysBox, KeyboardStopsAt350CharactersAndCutsAKeysText)
{
    // A string parameter's text starts cut to 349 characters.
    const PARI::ParameterPtr parameter = keysTempParameter(kStringId, std::string(400, 'x'));
    std::vector<std::string> texts;
    show(kKeyboard, "", parameter,
         {
             [&] { texts.push_back(typed()); },
             // The euro reference does not fit: only its ampersand goes in.
             [&] { typeOnKeyboard({"&#8364;"}); },
             [&] { texts.push_back(typed()); },
             [&] { typeOnKeyboard({"A"}); },
             [&] { texts.push_back(typed()); },
             [&] { typeOnKeyboard({"backspace"}); },
             [&] { texts.push_back(typed()); },
             [&] { typeOnKeyboard({"cancel"}); },
         });
    // The 349 characters leave room for one more, so the ampersand fills the text to 350 and the
    // "A" after it adds nothing. Backspace then takes the lone ampersand, which is no complete
    // reference.
    const std::string full(349, 'x');
    EXPECT_EQ(texts, (std::vector<std::string>{full, full + "&", full + "&", full}));
}

TEST_F(KeysBox, KeyboardBackspaceTakesAReferenceWholeAndAnythingElseByTheCharacter)
{
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        const char* before;
        const char* after;
    };
    // Backspace judges the text's end, not the key that produced it: "&", "#" and ";" typed singly
    // go together, even with no digits between them. "&#12" has no semicolon and loses its "2"
    // alone. An empty text stays empty.
    const Case cases[] = {
        {"the euro key", {"A", "&#8364;"}, "A&#8364;", "A"},
        {"a reference without digits", {"A", "&", "#", ";"}, "A&#;", "A"},
        {"a reference without its semicolon", {"&", "#", "1", "2"}, "&#12", "&#1"},
        {"an empty text", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before;
        std::string after;
        // A new parameter for each case, so that each box opens on an empty text.
        const PARI::ParameterPtr parameter = keysTempParameter(kStringId, "");
        const std::int32_t result = show(kKeyboard, "", parameter,
                                         {
                                             [&] { typeOnKeyboard(c.keys); },
                                             [&] { before = typed(); },
                                             [&] { typeOnKeyboard({"backspace"}); },
                                             [&] { after = typed(); },
                                             [&] { typeOnKeyboard({"cancel"}); },
                                         });
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(keysTempValue(parameter), "string:");
    }
}

TEST_F(KeysBox, KeyboardFieldShowsTheEuroReferenceAsOneEuroSign)
{
    std::vector<std::uint32_t> typedEuro;
    std::vector<std::uint32_t> oneByteEuro;
    std::vector<std::uint32_t> letter;
    show(kKeyboard, "", keysTempParameter(kStringId, ""),
         {
             [&] {
                 typeOnKeyboard({"A", "&#8364;"});
             },
             [&] { typedEuro = keysFieldPixels(picture()); },
             [&] { typeOnKeyboard({"backspace"}); },
             [&] { letter = keysFieldPixels(picture()); },
             // The kit's one-byte form of the euro sign.
             [&] { box()->getTextModel()->setText("A\x80"); },
             [&] { oneByteEuro = keysFieldPixels(picture()); },
         });
    // Equal pixels show that the reference is drawn as the single character \x80 is.
    EXPECT_EQ(typedEuro, oneByteEuro);
    // Guards the comparison above, which would also hold if the field drew nothing for either form
    // of the sign.
    EXPECT_NE(typedEuro, letter);
}

TEST_F(KeysBox, KeyboardCommitsTheTextConvertedByTheParametersType)
{
    struct Case {
        const char* what;
        PARI::ParameterPtr parameter;
        std::vector<std::string> keys; // after a touch on the field, before OK
        const char* committed;
    };
    // Fractions are cut toward zero: 12.9 gives 12 and -3.7 gives -3, where rounding down would
    // give -4. Text without a number gives 0. An emptied field still commits a value of the
    // parameter's own type, so the TEMP layer is not left without one.
    const Case cases[] = {
        {"a cleared string", keysTempParameter(kStringId, "V2"), {}, "string:"},
        {"a cleared long", keysTempParameter(kLongId, std::int32_t{7}), {}, "long:0"},
        {"a cleared bool", keysTempParameter(kBoolId, true), {}, "bool:false"},
        {"a long from 12.9", keysTempParameter(kLongId, std::int32_t{7}), {"1", "2", ".", "9"}, "long:12"},
        {"a long from -3.7", keysTempParameter(kLongId, std::int32_t{7}), {"-", "3", ".", "7"}, "long:-3"},
        {"a long from abc", keysTempParameter(kLongId, std::int32_t{7}), {"a", "b", "c"}, "long:0"},
        {"a bool from 1", keysTempParameter(kBoolId, false), {"1"}, "bool:true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as something other than the expected empty text, so the check fails if the step
        // that reads the field did not run.
        std::string cleared = "-";
        const std::int32_t result = show(kKeyboard, "", c.parameter,
                                         {
                                             [&] { typeOnKeyboard({"field"}); },
                                             [&] { cleared = typed(); },
                                             [&] { typeOnKeyboard(c.keys); },
                                             [&] { typeOnKeyboard({"OK"}); },
                                         });
        EXPECT_EQ(cleared, "");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(keysTempValue(c.parameter), c.committed);
    }
}

TEST_F(KeysBox, KeyboardCancelAfterTypingLeavesTheParameter)
{
    const PARI::ParameterPtr parameter = keysTempParameter(kLongId, std::int32_t{7});
    std::string shown;
    const std::int32_t result = show(kKeyboard, "", parameter,
                                     {
                                         [&] {
                                             typeOnKeyboard({"1", "2"});
                                         },
                                         [&] { shown = typed(); },
                                         [&] { typeOnKeyboard({"cancel"}); },
                                     });
    // Keys extend the value the box opened with: 7, then 1 and 2. That is why the conversion test
    // touches the field first.
    EXPECT_EQ(shown, "712");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(keysTempValue(parameter), "long:7");
}

TEST_F(KeysBox, KeyboardLayoutListShowsAndHighlightsTheLayoutAndEachBoxStartsOnTheFirst)
{
    // The literal is split because a hex escape takes in every hex digit that follows it: unsplit,
    // the "e" would become part of \xDF.
    const PARI::ParameterPtr parameter = keysTempParameter(kStringId, "Gr\xFC\xDF"
                                                                      "e &#8364;");
    std::vector<int> shown;
    std::vector<std::vector<int>> lit;
    bool oneModel = false;
    std::vector<msgboxtest::MsgBoxKit::Step> steps = {[&] {
        // Compares the model pointers, not their values: two separate models that both held 0
        // would not pass. The null checks come first because both sides are dereferenced.
        oneModel = layoutList() != nullptr && layoutDeck() != nullptr &&
                   layoutList()->getValueModel() == layoutDeck()->getValueModel();
        shown.push_back(shownIndex(*layoutDeck()));
        lit.push_back(highlighted());
    }};
    // Two steps for each layout, a touch and then a look. The layout is captured by value because
    // the steps run later, inside show, when the loop variable is gone; the result vectors are
    // captured by reference and outlive that call.
    for (int layout = 0; layout < 6; ++layout) {
        steps.push_back([this, layout] { touch(layoutButtonX(layout), kLayoutButtonY); });
        steps.push_back([&, layout] {
            shown.push_back(shownIndex(*layoutDeck()));
            lit.push_back(highlighted());
            EXPECT_TRUE(screentest::matchesScreen(picture(), "msgbox-keyboard-" + std::to_string(layout)));
        });
    }
    // Left on the fourth layout.
    steps.push_back([this] { touch(layoutButtonX(3), kLayoutButtonY); });
    // No step touches OK or cancel, so the box is ended from outside and answers 1.
    EXPECT_EQ(show(kKeyboard, "", parameter, std::move(steps)), 1);
    EXPECT_TRUE(oneModel);
    // The first 0 is the layout at opening; the second follows the touch on the first button,
    // which leaves the layout as it is.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(lit, (std::vector<std::vector<int>>{{0}, {0}, {1}, {2}, {3}, {4}, {5}}));

    // The second box gets the same parameter after the first was left on layout 3, so a layout
    // kept between boxes would show up here as 3.
    shown.clear();
    lit.clear();
    show(kKeyboard, "", parameter, {[&] {
             shown.push_back(shownIndex(*layoutDeck()));
             lit.push_back(highlighted());
         }});
    EXPECT_EQ(shown, (std::vector<int>{0}));
    EXPECT_EQ(lit, (std::vector<std::vector<int>>{{0}}));
}

TEST_F(KeysBox, KeypadShowsTheLabelAndTheValue)
{
    std::string shown;
    show(kKeypad, "#", keysTempParameter(kLongId, std::int32_t{125}), {[&] {
             shown = typed();
             EXPECT_TRUE(screentest::matchesScreen(picture(), "msgbox-keypad-125"));
         }});
    // The label "#" is not part of the editable text.
    EXPECT_EQ(shown, "125");
}

TEST_F(KeysBox, KeypadEditsTheValueAndOkCommitsItAsALong)
{
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        const char* text; // before the last button
        const char* button;
        std::int32_t result;
        const char* committed;
    };
    // Digits are appended to the 125 the box opens with: "3" makes 1253. Touching the field drops
    // all of it, so "4" and "2" then give 42, and OK straight after it commits 0. Cancel discards
    // 12530 and the parameter keeps 125.
    const Case cases[] = {
        {"a digit extends the value", {"3"}, "1253", "OK", 0, "long:1253"},
        {"the field starts anew", {"3", "field", "4", "2"}, "42", "OK", 0, "long:42"},
        {"OK on an empty field", {"field"}, "", "OK", 0, "long:0"},
        {"backspace", {"backspace"}, "12", "OK", 0, "long:12"},
        {"cancel", {"3", "0"}, "12530", "cancel", 1, "long:125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OK writes into the parameter, so one shared by the cases would open the second box with
        // 1253 instead of 125.
        const PARI::ParameterPtr parameter = keysTempParameter(kLongId, std::int32_t{125});
        std::string text;
        const std::int32_t result = show(kKeypad, "#", parameter,
                                         {
                                             [&] { typeOnKeypad(c.keys); },
                                             [&] { text = typed(); },
                                             [&] { typeOnKeypad({c.button}); },
                                         });
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(keysTempValue(parameter), c.committed);
    }
}

} // namespace msgboxkeystest
