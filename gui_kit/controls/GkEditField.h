#pragma once
// The kit's one-line text entry: a framed field with a caret, a selection, cut, copy and paste
// through the presentation manager's clipboard, a maximum length and horizontal scrolling of a
// text wider than the field. Escape brings back the text the field had when it gained the input
// focus. It reports to its parent by signals 8 (selection extended), 9 (text or caret changed by
// a key) and 10 (editing done), each when its bit of the signal mask is set.
// Thread: UI thread only. Owned by its parent, like every thing; it owns its saved text and,
// when editable, its text.
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>
#include <memory>
#include <string>

class GkEditField : public GkThing, public GkTextHolder {
public:
    static constexpr std::uint8_t kEditFieldThing = 22;

    // Style bits beside the frame style.
    static constexpr std::uint16_t kEditable = 0x0100;
    static constexpr std::uint16_t kOwnCopy = 0x2000;

    // Edit-state bits.
    static constexpr std::uint16_t kCaretMode = 0x01;
    static constexpr std::uint16_t kSelectionMode = 0x02;
    // Set with kSelectionMode when the whole text was selected by focus, Enter or Escape; while
    // it is set, SetText selects the whole new text.
    static constexpr std::uint16_t kWholeText = 0x04;
    // The text changed or the caret moved since editing was last reported done.
    static constexpr std::uint16_t kChanged = 0x10;

    static constexpr std::uint8_t kSignalSelectionExtended = 8;
    static constexpr std::uint8_t kSignalEdited = 9;
    static constexpr std::uint8_t kSignalEditingDone = 10;

    // Messages the window adapter makes of Control+X, Control+C and Control+V.
    static constexpr std::uint16_t kCutMessage = 34;
    static constexpr std::uint16_t kCopyMessage = 35;
    static constexpr std::uint16_t kPasteMessage = 36;

    // Kit key codes the field handles; the codes 32 to 599 are characters (their low byte).
    static constexpr std::int16_t kKeyBackspace = 8;
    static constexpr std::int16_t kKeyEnter = 13;
    static constexpr std::int16_t kKeyEscape = 27;
    static constexpr std::int16_t kKeyDelete = GkMessage::kKeyDelete;
    static constexpr std::int16_t kKeyHome = GkMessage::kKeyHome;
    static constexpr std::int16_t kKeyEnd = GkMessage::kKeyEnd;
    static constexpr std::int16_t kKeyLeft = GkMessage::kKeyArrowLeft;
    static constexpr std::int16_t kKeyRight = GkMessage::kKeyArrowRight;

    // Colours of the four slots as the constructor sets them, and of the caret.
    static constexpr std::uint32_t kNormalBackground = 0xFFFFFF;
    static constexpr std::uint32_t kSelectionBackground = 0x0000BF;
    static constexpr std::uint32_t kNormalText = 0x000000;
    static constexpr std::uint32_t kSelectedText = 0xFFFFFF;
    static constexpr std::uint32_t kCaretColour = 0x0000FF;

    static constexpr int kFontIndex = 7;

    // maximumLength: the most characters the text may hold; negative means no limit. The field
    // keeps its own copy of the text when the style has kOwnCopy or kEditable, else it points at
    // the caller's string. The client area is the frame's inside narrowed by one pixel at the
    // left and right.
    GkEditField(const GkRectangle& rect, const char* text, std::uint16_t id, std::uint16_t style,
                std::int16_t maximumLength);
    ~GkEditField() override;

    // Answers 0 to every message.
    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    // Also lets the field accept the pointer exactly while it is editable.
    void SetStyle(std::uint16_t style) override;
    std::uint16_t Style() const override;

    // Cuts the text to the maximum length; while the whole text is selected (kWholeText) the new
    // text is selected whole. Invalidates the field without drawing it.
    void SetText(const char* text) override;
    // Invalidates the whole field when it is visible.
    void SetFont(const GkFont* font) override;

    // Selects the span of the text from `from` up to `to` (exclusive), both pointing into the
    // text; the last character cannot be selected this way. Invalid pointers change nothing.
    virtual void SelectSpan(const char* from, const char* to);
    // Selects characters start to end - 1; an invalid range clears the selection and redraws.
    virtual void SelectRange(int start, int end);
    // -1 until a selection is made.
    virtual int SelectionStart() const;
    virtual int SelectionEnd() const;
    // Moves the caret's x by the character's width, scrolling the text when the caret would leave
    // the client area.
    virtual void CaretLeft(char character);
    virtual void CaretRight(char character);
    // Draws the text in three runs: before, in and after the selection.
    virtual void DrawMarkedText();
    // Carries out an editing key; false when the key is not one (or a character does not fit).
    virtual bool EditKey(std::int16_t key);
    // Places the caret at the character boundary nearest to the screen x.
    virtual void PlaceCaretAt(std::int16_t x);

    int CaretIndex() const { return m_caretIndex; }
    int FirstVisible() const { return m_firstVisible; }
    int MaximumLength() const { return m_maximumLength; }
    int CaretX() const { return m_caretX; }
    int CaretY() const { return m_caretY; }
    std::uint16_t EditState() const { return m_editState; }
    // Null when the field has not saved a text.
    const char* SavedText() const { return m_savedText.get(); }

private:
    // The text's length; 0 without text.
    int Length() const;
    // The width of one character in the field's font.
    int CharWidth(char character);
    // The width of characters from to to - 1 of the text.
    int SpanWidth(const char* text, int from, int to);
    // Makes the field keep its own copy from now on; every text the field itself makes goes
    // through SetText after this (see NOTE 1).
    void OwnEdits();
    // Stores a text the field made itself, with the maximum length applied.
    void StoreEdit(const std::string& text);
    // Scrolls the text left while the caret stands at or right of the client's right edge.
    void ScrollToCaret();
    // Puts the caret before the character of the index, measured from the start of the text,
    // and scrolls it into view.
    void ShowCaretAt(int index);
    // Caret before the first character, and the text shown from its start.
    void CaretToStart();
    // A caret or first visible index beyond a text set from outside goes to the text's end.
    void KeepCaretInText();
    bool ExtendSelection(std::int16_t key, std::uint32_t keyState);
    void KeyDown(const GkMessage& message);
    void GainFocus();
    void LoseFocus();
    void SelectWholeText();
    void ReplaceSelection(char character);
    void DeleteSelection();
    void CopySelection();
    void Paste();
    void DrawRun(int& x, int from, int to, std::uint32_t text, std::uint32_t background);

    std::unique_ptr<char[]> m_savedText;
    int m_caretIndex = 0;
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    int m_firstVisible = 0;
    int m_maximumLength;
    int m_caretX = 0;
    int m_caretY = 0;
    std::uint16_t m_editState = 0;
};
