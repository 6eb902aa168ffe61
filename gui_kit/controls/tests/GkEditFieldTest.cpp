// The edit field on a headless kit session: keys, cut and paste come through the presentation
// manager's message loop as the window adapter pushes them, signals reach the parent through the
// queue, and what the field draws is read back from the screen's display copy.
#include "gui_kit/controls/GkEditField.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kPanelId = 1;
constexpr std::uint16_t kFieldId = 3;
// Recessed frame, editable, own copy and the top bit: the developer test window's field.
constexpr std::uint16_t kEditableStyle = 0xA108;
constexpr std::uint16_t kReadOnlyStyle = GkThing::kFrameRecessed;
constexpr std::uint32_t kShift = 0x01;
constexpr std::uint16_t kAllFieldSignals = (1U << 8) | (1U << 9) | (1U << 10);

// The field's parent: records the signals of its children and the keys they pass on.
class FieldPanel : public GkThing {
public:
    FieldPanel() : GkThing(GkRectangle(0, 0, 479, 271), kPanelId, kFrameNone) {}

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type >= GkMessage::kSignalBase) {
            const int signal = (message.type - GkMessage::kSignalBase) % 16;
            signals += std::to_string(signal) + " ";
            return 0;
        }
        if (message.type == GkMessage::kKeyDown) {
            keys.push_back(message.data);
            return 0;
        }
        return GkThing::Message(message);
    }

    std::string signals;
    std::vector<std::int16_t> keys;
};

class GkEditFieldSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = new FieldPanel();
        session.Manager().Add(panel, false);
        session.Screen().Invalidate(session.Manager().RealRect());
        session.Manager().Draw();
    }

    // A field at (20, 20) of the width, added to the panel and given the input focus.
    GkEditField* Make(const char* text, std::int16_t maximumLength, std::int16_t width = 200,
                      std::uint16_t style = kEditableStyle)
    {
        auto* field = new GkEditField(GkRectangle(20, 20, static_cast<std::int16_t>(20 + width - 1), 49), text,
                                      kFieldId, style, maximumLength);
        panel->Add(field, true);
        // A read-only field is not selectable; the tests give it the focus all the same.
        field->AddStatus(GkThing::kSelectable);
        session.Manager().MoveFocusTo(field);
        return field;
    }

    void Push(std::int16_t key, std::uint32_t flags = 0)
    {
        GkMessage message(GkMessage::kKeyDown);
        message.data = key;
        message.keyFlags = flags;
        session.Queue().Push(message);
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            Push(static_cast<std::int16_t>(static_cast<unsigned char>(*c)));
        }
    }
    void PushMessage(std::uint16_t type) { session.Queue().Push(GkMessage(type)); }
    // Runs the message loop until the queue is empty.
    void Run() { ASSERT_EQ(session.Manager().Execute(), GkMessage::kTerminate); }

    static std::string Text(const GkEditField* field)
    {
        return field->GetText() != nullptr ? field->GetText() : "(none)";
    }
    // The caret stands inside the client area.
    static void ExpectCaretInside(const GkEditField* field)
    {
        EXPECT_GE(field->CaretX(), field->ClientRect().left);
        EXPECT_LT(field->CaretX(), field->ClientRect().right);
    }
    // Whether a column of the client area shows the colour anywhere.
    bool ColumnShows(const GkEditField* field, int x, std::uint32_t colour) const
    {
        const gktest::Picture shown = session.Shown();
        for (int y = field->ClientRect().top; y <= field->ClientRect().bottom; ++y) {
            if (shown.At(x, y) == colour) {
                return true;
            }
        }
        return false;
    }

    gktest::KitSession session;
    FieldPanel* panel = nullptr;
};

TEST_F(GkEditFieldSession, ConstructionFollowsTheStyle)
{
    GkEditField* editable = Make("", -1, 39);
    EXPECT_EQ(editable->Type(), 22);
    EXPECT_EQ(editable->GetText(), nullptr);
    EXPECT_TRUE(editable->OwnsText());
    EXPECT_EQ(editable->GetSignals(), 0x0400);
    EXPECT_TRUE(editable->HasStatus(0x0400));
    EXPECT_EQ(editable->GetFont(), GkTextHolder::DefaultFont(7));
    // Recessed frame: two pixels, and one more at the left and right.
    EXPECT_EQ(editable->ClientRect(), GkRectangle(23, 22, 55, 47));
    EXPECT_EQ(editable->GetColor(1), 0x0000BFU);

    const char* caller = "caller's";
    GkEditField readOnly(GkRectangle(0, 0, 99, 19), caller, 4, kReadOnlyStyle, -1);
    EXPECT_EQ(readOnly.GetText(), caller);
    EXPECT_EQ(readOnly.GetSignals(), 0);
    EXPECT_FALSE(readOnly.HasStatus(GkThing::kSelectable | GkThing::kAcceptsPointer));
    readOnly.SetStyle(kEditableStyle);
    EXPECT_TRUE(readOnly.HasStatus(GkThing::kAcceptsPointer));
    readOnly.SetStyle(kReadOnlyStyle);
    EXPECT_FALSE(readOnly.HasStatus(GkThing::kAcceptsPointer));
}

TEST_F(GkEditFieldSession, MaximumLength)
{
    struct Case {
        std::int16_t maximum;
        const char* typed;
        const char* text;
        // Characters the full field passed on to its parent.
        std::size_t passedOn;
    };
    const Case cases[] = {
        {3, "34", "123", 1},
        {0, "ab", "(none)", 2},
        {-1, "3456789012345678901234567890", "123456789012345678901234567890", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        panel->keys.clear();
        GkEditField* field = Make(nullptr, c.maximum);
        field->SetText("12");
        // End leaves the whole-text selection for the caret at the end.
        Push(GkEditField::kKeyEnd);
        Type(c.typed);
        Run();
        EXPECT_EQ(Text(field), c.text);
        EXPECT_EQ(panel->keys.size(), c.passedOn);
        EXPECT_EQ(field->CaretIndex(),
                  static_cast<int>(std::strlen(field->GetText() != nullptr ? field->GetText() : "")));

        field->SetText("12345");
        EXPECT_EQ(Text(field), c.maximum == 3 ? "123" : c.maximum == 0 ? "(none)" : "12345");
        panel->Destroy(field);
        Run();
    }
}

TEST_F(GkEditFieldSession, EmptyFieldWithNoRoomKeepsItsCaret)
{
    GkEditField* field = Make(nullptr, 0);
    const int caretX = field->CaretX();
    Type("ab");
    Run();
    EXPECT_EQ(field->GetText(), nullptr);
    EXPECT_EQ(field->CaretIndex(), 0);
    EXPECT_EQ(field->CaretX(), caretX);
    EXPECT_EQ(panel->keys, (std::vector<std::int16_t>{'a', 'b'}));
}

TEST_F(GkEditFieldSession, TypingOverTheFocusSelectionAndEscape)
{
    GkEditField* field = Make("42", -1);
    EXPECT_EQ(field->EditState(), GkEditField::kSelectionMode | GkEditField::kWholeText);
    EXPECT_EQ(field->SelectionStart(), 0);
    EXPECT_EQ(field->SelectionEnd(), 2);
    ASSERT_NE(field->SavedText(), nullptr);
    EXPECT_STREQ(field->SavedText(), "42");

    Type("7");
    Run();
    EXPECT_EQ(Text(field), "7");
    EXPECT_EQ(field->CaretIndex(), 1);
    EXPECT_EQ(field->EditState() & (GkEditField::kCaretMode | GkEditField::kSelectionMode), GkEditField::kCaretMode);
    // The caret line is shown right of the 7.
    EXPECT_GT(field->CaretX(), field->ClientRect().left + 1);
    EXPECT_TRUE(ColumnShows(field, field->CaretX(), GkEditField::kCaretColour));
    // Typing goes on after it.
    Type("5555");
    Run();
    EXPECT_EQ(Text(field), "75555");

    Push(GkEditField::kKeyEscape);
    Run();
    EXPECT_EQ(Text(field), "42");
    EXPECT_EQ(field->SelectionStart(), 0);
    EXPECT_EQ(field->SelectionEnd(), 2);
    EXPECT_EQ(field->EditState() & 0x07, GkEditField::kSelectionMode | GkEditField::kWholeText);
    // The restored text is shown selected: the selection background behind its last character.
    const int secondCharacter = field->ClientRect().left + 1 + field->TextWidth("4", field->GetFont(), -1) + 1;
    EXPECT_TRUE(ColumnShows(field, secondCharacter, GkEditField::kSelectionBackground));
    // What was typed is gone: nothing but the background right of the restored text.
    const int beyond = field->ClientRect().left + 1 + field->TextWidth("42", field->GetFont(), -1);
    for (int x = beyond + 1; x < beyond + field->TextWidth("555", field->GetFont(), -1); ++x) {
        EXPECT_FALSE(ColumnShows(field, x, GkEditField::kNormalText)) << x;
    }
}

TEST_F(GkEditFieldSession, ShiftRightExtendsTheSelection)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        panel->signals.clear();
        GkEditField* field = Make("abcd", -1);
        field->SetSignals(enabled ? kAllFieldSignals : 0);
        Push(GkEditField::kKeyHome);
        Push(GkEditField::kKeyRight);
        Push(GkEditField::kKeyRight, kShift);
        Push(GkEditField::kKeyRight, 0x02);
        Run();
        EXPECT_EQ(field->SelectionStart(), 1);
        EXPECT_EQ(field->SelectionEnd(), 3);
        EXPECT_EQ(field->CaretIndex(), 3);
        EXPECT_EQ(panel->signals, enabled ? "9 9 8 8 " : "");
        if (enabled) {
            const int insideB = field->ClientRect().left + 1 + field->TextWidth("a", field->GetFont(), -1) + 1;
            EXPECT_TRUE(ColumnShows(field, insideB, GkEditField::kSelectionBackground));
            // Shift+Left grows the selection's start.
            Push(GkEditField::kKeyLeft, kShift);
            Push(GkEditField::kKeyLeft, kShift);
            Push(GkEditField::kKeyLeft, kShift);
            Push(GkEditField::kKeyLeft, kShift);
            Run();
            EXPECT_EQ(field->SelectionStart(), 0);
            EXPECT_EQ(field->SelectionEnd(), 3);
            EXPECT_EQ(panel->signals, "9 9 8 8 8 8 8 ");
        }
        panel->Destroy(field);
        Run();
    }
}

TEST_F(GkEditFieldSession, AFieldWhoseParentIsHiddenSendsNothing)
{
    FieldPanel hidden;
    auto* field = new GkEditField(GkRectangle(20, 20, 119, 49), nullptr, kFieldId, kEditableStyle, -1);
    hidden.Add(field, false);
    field->SetSignals(kAllFieldSignals);
    field->Message(GkMessage(field, GkMessage::kGotFocus));
    for (const std::int16_t key : {std::int16_t{'a'}, GkEditField::kKeyEnter, GkEditField::kKeyRight}) {
        GkMessage message(field, GkMessage::kKeyDown);
        message.data = key;
        message.keyFlags = key == GkEditField::kKeyRight ? kShift : 0;
        field->Message(message);
    }
    field->Message(GkMessage(field, GkMessage::kLostFocus));
    Run();
    EXPECT_EQ(Text(field), "a");
    EXPECT_EQ(hidden.signals, "");
}

TEST_F(GkEditFieldSession, ScrollsToKeepTheCaretInsideAndHomeShowsTheStart)
{
    const char* text = "abcdefghijklmnopqrstuvwxyz";
    // A field that shows the text unscrolled, without focus, for comparison.
    auto* reference = new GkEditField(GkRectangle(20, 100, 79, 129), text, 4, kEditableStyle, -1);
    panel->Add(reference, true);
    GkEditField* field = Make(nullptr, -1, 60);
    for (const char* c = text; *c != '\0'; ++c) {
        Push(*c);
        Run();
        ExpectCaretInside(field);
    }
    EXPECT_EQ(Text(field), text);
    EXPECT_GT(field->FirstVisible(), 10);
    // The text's last letter is shown: its pixels are drawn left of the caret.
    EXPECT_TRUE(ColumnShows(field, field->CaretX() - 3, GkEditField::kNormalText));

    Push(GkEditField::kKeyHome);
    Run();
    EXPECT_EQ(field->FirstVisible(), 0);
    EXPECT_EQ(field->CaretIndex(), 0);
    const gktest::Picture shown = session.Shown();
    const GkRectangle client = field->ClientRect();
    // The client area right of the caret shows what the reference shows.
    for (int y = client.top; y <= client.bottom; ++y) {
        for (int x = client.left + 1; x <= client.right; ++x) {
            ASSERT_EQ(shown.At(x, y), shown.At(x, y + 80)) << x << ", " << y;
        }
    }

    // End scrolls to the end again, Left back past the first visible character.
    Push(GkEditField::kKeyEnd);
    Run();
    EXPECT_EQ(field->CaretIndex(), 26);
    ExpectCaretInside(field);
    const int firstVisible = field->FirstVisible();
    for (int left = 0; left < 26; ++left) {
        Push(GkEditField::kKeyLeft);
    }
    Run();
    EXPECT_EQ(field->FirstVisible(), 0);
    EXPECT_LT(field->FirstVisible(), firstVisible);
    EXPECT_EQ(field->CaretIndex(), 0);
}

TEST_F(GkEditFieldSession, RefocusShowsTheStartOfAScrolledText)
{
    GkEditField* field = Make(nullptr, -1, 60);
    Type("abcdefghijklmnopqrstuvwxyz");
    Run();
    ASSERT_GT(field->FirstVisible(), 0);
    session.Manager().SetInputFocus(panel);
    session.Manager().SetInputFocus(field);
    EXPECT_EQ(field->FirstVisible(), 0);
    Push(GkEditField::kKeyRight, kShift);
    Run();
    EXPECT_EQ(field->SelectionStart(), 0);
    EXPECT_EQ(field->SelectionEnd(), 1);
    EXPECT_EQ(field->FirstVisible(), 0);
    ExpectCaretInside(field);

    // A text set while the whole text is selected is shown from its start as well.
    Push(GkEditField::kKeyEnd);
    Push(GkEditField::kKeyEnter);
    Run();
    ASSERT_GT(field->FirstVisible(), 0);
    field->SetText("0123456789012345678901234567890");
    EXPECT_EQ(field->SelectionEnd(), 31);
    EXPECT_EQ(field->FirstVisible(), 0);
    EXPECT_EQ(field->CaretIndex(), 0);
}

TEST_F(GkEditFieldSession, ANarrowFieldStillEdits)
{
    GkEditField* field = Make(nullptr, -1, 8);
    Type("WWW");
    Push(GkEditField::kKeyEnd);
    Push(GkEditField::kKeyHome);
    Push(GkEditField::kKeyRight);
    Push(GkEditField::kKeyBackspace);
    Run();
    EXPECT_EQ(Text(field), "WW");
    EXPECT_EQ(field->CaretIndex(), 0);
}

TEST_F(GkEditFieldSession, EditingKeysInCaretMode)
{
    GkEditField* field = Make("abcdef", -1);
    field->SetSignals(kAllFieldSignals);
    // Right ends the whole-text selection with the caret at the end.
    Push(GkEditField::kKeyRight);
    Push(GkEditField::kKeyBackspace);
    Push(GkEditField::kKeyLeft);
    Push(GkEditField::kKeyLeft);
    Push(GkEditField::kKeyDelete);
    Push('X');
    // A code whose low byte is 0 types nothing and goes on to the parent.
    Push(512);
    Run();
    EXPECT_EQ(Text(field), "abcXe");
    EXPECT_EQ(field->CaretIndex(), 4);
    EXPECT_EQ(panel->signals, "9 9 9 9 9 9 ");
    EXPECT_EQ(panel->keys, (std::vector<std::int16_t>{512}));

    // A text set from outside that is shorter than the caret's place puts the caret at its end.
    field->SetText("ab");
    EXPECT_EQ(field->CaretIndex(), 2);
    Type("c");
    Run();
    EXPECT_EQ(Text(field), "abc");

    // Delete and Backspace on a selection remove it.
    field->SelectRange(1, 2);
    Push(GkEditField::kKeyDelete);
    Run();
    EXPECT_EQ(Text(field), "ac");
    EXPECT_EQ(field->CaretIndex(), 1);
}

TEST_F(GkEditFieldSession, EnterAndFocusLossReportEditingDone)
{
    GkEditField* field = Make(nullptr, -1);
    // Enter in caret mode reports even when nothing changed.
    Push(GkEditField::kKeyEnter);
    Run();
    EXPECT_EQ(panel->signals, "10 ");
    session.Manager().SetInputFocus(panel);
    Run();
    EXPECT_EQ(panel->signals, "10 ");

    session.Manager().SetInputFocus(field);
    Type("12");
    Run();
    session.Manager().SetInputFocus(panel);
    Run();
    EXPECT_EQ(panel->signals, "10 10 ");
    EXPECT_EQ(field->EditState(), 0);
    EXPECT_EQ(field->SavedText(), nullptr);

    // Enter after typing selects the whole text again.
    session.Manager().SetInputFocus(field);
    Push(GkEditField::kKeyEnd);
    Type("3");
    Push(GkEditField::kKeyEnter);
    Run();
    EXPECT_EQ(panel->signals, "10 10 10 ");
    EXPECT_EQ(field->EditState() & 0x07, GkEditField::kSelectionMode | GkEditField::kWholeText);
    EXPECT_EQ(field->SelectionEnd(), 3);
}

TEST_F(GkEditFieldSession, CutCopyAndPasteThroughTheClipboard)
{
    GkPresentationManager& manager = session.Manager();
    GkEditField* field = Make("hello world", -1);
    Push(GkEditField::kKeyHome);
    for (int k = 0; k < 5; ++k) {
        Push(GkEditField::kKeyRight, kShift);
    }
    PushMessage(GkEditField::kCutMessage);
    Run();
    EXPECT_STREQ(manager.ClipboardText(), "hello");
    EXPECT_EQ(Text(field), " world");
    EXPECT_EQ(field->CaretIndex(), 0);

    Push(GkEditField::kKeyEnd);
    PushMessage(GkEditField::kPasteMessage);
    Run();
    EXPECT_EQ(Text(field), " worldhello");
    EXPECT_EQ(field->CaretIndex(), 6);
    EXPECT_TRUE(field->EditState() & GkEditField::kChanged);

    // Copy leaves the text; a paste over the whole-text selection replaces it.
    field->SelectRange(1, 6);
    PushMessage(GkEditField::kCopyMessage);
    Run();
    EXPECT_STREQ(manager.ClipboardText(), "world");
    EXPECT_EQ(Text(field), " worldhello");
    session.Manager().SetInputFocus(panel);
    session.Manager().SetInputFocus(field);
    PushMessage(GkEditField::kPasteMessage);
    Run();
    EXPECT_EQ(Text(field), "world");

    // Pasting into an empty field puts the caret after the text, and scrolls to it.
    GkEditField* narrow = Make(nullptr, -1, 30);
    manager.SetClipboardText("a long pasted text");
    PushMessage(GkEditField::kPasteMessage);
    Run();
    EXPECT_EQ(Text(narrow), "a long pasted text");
    EXPECT_EQ(narrow->CaretIndex(), 18);
    EXPECT_GT(narrow->FirstVisible(), 0);
    ExpectCaretInside(narrow);

    // The maximum length applies to the pasted result.
    GkEditField* limited = Make("ab", 4);
    Push(GkEditField::kKeyEnd);
    PushMessage(GkEditField::kPasteMessage);
    Run();
    EXPECT_EQ(Text(limited), "aba ");
}

TEST_F(GkEditFieldSession, AReadOnlyFieldCopiesButKeepsItsText)
{
    GkPresentationManager& manager = session.Manager();
    const char* caller = "fixed";
    GkEditField* field = Make(caller, -1, 200, kReadOnlyStyle);
    manager.SetClipboardText("other");
    // Shift+Right selects; other keys are consumed.
    Push(GkEditField::kKeyRight, kShift);
    Push(GkEditField::kKeyRight, kShift);
    Push('x');
    Push(GkEditField::kKeyBackspace);
    PushMessage(GkEditField::kCutMessage);
    PushMessage(GkEditField::kPasteMessage);
    Run();
    EXPECT_EQ(field->GetText(), caller);
    EXPECT_STREQ(manager.ClipboardText(), "fi");
    EXPECT_TRUE(panel->keys.empty());
}

TEST_F(GkEditFieldSession, HolderOperationsReachTheField)
{
    GkEditField* field = Make("12", 3);
    GkTextHolder* holder = field;
    holder->SetText("123456");
    EXPECT_EQ(Text(field), "123");
    // Set while the whole text is selected: the new text is selected whole.
    EXPECT_EQ(field->SelectionEnd(), 3);

    // A borrowing field cut to its maximum length keeps its own copy of the cut text.
    std::string caller = "abcdef";
    GkEditField readOnly(GkRectangle(0, 0, 99, 19), nullptr, 4, kReadOnlyStyle, 3);
    GkTextHolder* borrowing = &readOnly;
    borrowing->SetText(caller.c_str());
    EXPECT_STREQ(readOnly.GetText(), "abc");
    EXPECT_TRUE(readOnly.OwnsText());

    GkEditField untouched(GkRectangle(0, 0, 99, 19), caller.c_str(), 5, kReadOnlyStyle, 3);
    EXPECT_EQ(untouched.GetText(), caller.c_str());
    untouched.OwnText();
    EXPECT_STREQ(untouched.GetText(), "abc");
    caller = "changed";
    EXPECT_STREQ(untouched.GetText(), "abc");
}

TEST_F(GkEditFieldSession, SelectionByRangeSpanAndCaretByPoint)
{
    GkEditField* field = Make("abcdef", -1);
    const char* text = field->GetText();
    struct Span {
        int from;
        int to;
        bool taken;
    };
    // The span cannot reach the last character.
    for (const Span& span : {Span{0, 5, true}, Span{1, 2, true}, Span{0, 6, false}, Span{3, 3, false},
                             Span{5, 5, false}, Span{-1, 2, false}}) {
        field->SelectRange(0, 1);
        field->SelectSpan(text + span.from, text + span.to);
        EXPECT_EQ(field->SelectionStart(), span.taken ? span.from : 0) << span.from << " " << span.to;
        EXPECT_EQ(field->SelectionEnd(), span.taken ? span.to : 1) << span.from << " " << span.to;
    }
    field->SelectRange(2, 6);
    EXPECT_EQ(field->SelectionStart(), 2);
    EXPECT_EQ(field->SelectionEnd(), 6);
    EXPECT_TRUE(field->EditState() & GkEditField::kSelectionMode);
    field->SelectRange(4, 7);
    EXPECT_FALSE(field->EditState() & GkEditField::kSelectionMode);

    // The caret goes to the nearer edge of the character under the point.
    const int left = field->ClientRect().left;
    const int a = field->TextWidth("a", field->GetFont(), -1);
    const int b = field->TextWidth("b", field->GetFont(), -1);
    field->PlaceCaretAt(static_cast<std::int16_t>(left + 1 + a + 1));
    EXPECT_EQ(field->CaretIndex(), 1);
    EXPECT_EQ(field->CaretX(), left + 1 + a);
    field->PlaceCaretAt(static_cast<std::int16_t>(left + 1 + a + b - 1));
    EXPECT_EQ(field->CaretIndex(), 2);
    field->PlaceCaretAt(static_cast<std::int16_t>(left - 10));
    EXPECT_EQ(field->CaretIndex(), 0);
    field->PlaceCaretAt(static_cast<std::int16_t>(left + 190));
    EXPECT_EQ(field->CaretIndex(), 6);
}

} // namespace
