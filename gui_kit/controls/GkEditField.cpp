#include "gui_kit/controls/GkEditField.h"

#include "gui_kit/core/GkPresentationManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Status bit that editable fields carry as windows do; nothing tests it.
constexpr std::uint16_t kEditFieldReservedStatus = 0x0400;
// Shift (either) and Control in the key-state word of a key message.
constexpr std::uint32_t kEditModifierKeys = GkMessage::kShiftKeys | GkMessage::kControlKey;

std::int16_t FieldCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// A key that types a character: codes 32 to 599 stand for their low byte, and a byte 0 would end
// the text, so the codes 256 and 512 type nothing (see NOTE 2).
bool IsEditCharacterKey(std::int16_t key)
{
    return key >= 32 && key <= 599 && (key & 0xFF) != 0;
}

} // namespace

GkEditField::GkEditField(const GkRectangle& rect, const char* text, std::uint16_t id, std::uint16_t style,
                         std::int16_t maximumLength)
    : GkThing(rect, id, style), GkTextHolder(text, (style & (kOwnCopy | kEditable)) != 0 ? 1 : 0, kFontIndex),
      m_maximumLength(maximumLength)
{
    m_type = kEditFieldThing;
    if ((style & kEditable) != 0) {
        AddStatus(kEditFieldReservedStatus);
        SetSignals(1U << kSignalEditingDone);
    } else {
        RemoveStatus(kSelectable | kAcceptsPointer);
        SetSignals(0);
    }
    m_colours[0] = kNormalBackground;
    m_colours[1] = kSelectionBackground;
    m_colours[2] = kNormalText;
    m_colours[3] = kSelectedText;
    GkThing::InitClient();
    m_client.left = FieldCoordinate(m_client.left + 1);
    m_client.right = FieldCoordinate(m_client.right - 1);
}

GkEditField::~GkEditField() = default;

std::int16_t GkEditField::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kHide:
        GkThing::Message(message);
        m_editState = 0;
        return 0;
    case GkMessage::kGotFocus:
        GkThing::Message(message);
        GainFocus();
        return 0;
    case GkMessage::kLostFocus:
        GkThing::Message(message);
        LoseFocus();
        return 0;
    case GkMessage::kKeyDown:
        KeyDown(message);
        return 0;
    case kCutMessage:
        CopySelection();
        // A read-only field keeps its text (see NOTE 3).
        if ((m_style & kEditable) != 0) {
            KeepCaretInText();
            DeleteSelection();
            m_editState |= kChanged;
            Draw();
        }
        return 0;
    case kCopyMessage:
        CopySelection();
        return 0;
    case kPasteMessage:
        if ((m_style & kEditable) != 0) {
            Paste();
            m_editState |= kChanged;
        }
        return 0;
    default:
        return GkThing::Message(message);
    }
}

void GkEditField::Draw()
{
    if (m_parent == nullptr) {
        return;
    }
    BeginDraw();
    StandardBorder(m_colours[0]);
    const GkRectangle clip = m_clip;
    m_clip &= m_client;
    if (m_text != nullptr) {
        if ((m_editState & kSelectionMode) != 0) {
            DrawMarkedText();
        } else {
            DrawTextAtPoint(GkPosition(FieldCoordinate(m_client.left + 1), m_client.top), m_text + m_firstVisible,
                            GkDrawColor(m_colours[2], m_colours[2], 0), m_font, -1);
        }
    }
    if ((m_editState & kCaretMode) != 0) {
        DrawLine(FieldCoordinate(m_caretX), m_client.top, FieldCoordinate(m_caretX), m_client.bottom,
                 GkDrawColor(kCaretColour, kCaretColour, 0), 1);
    }
    m_clip = clip;
    if (m_firstChild != nullptr) {
        DrawChildren();
    }
    EndDraw();
}

void GkEditField::SetStyle(std::uint16_t style)
{
    m_style = style;
    if ((style & kEditable) != 0) {
        AddStatus(kAcceptsPointer);
    } else {
        RemoveStatus(kAcceptsPointer);
    }
}

std::uint16_t GkEditField::Style() const
{
    return m_style;
}

void GkEditField::SetText(const char* text)
{
    if (m_maximumLength >= 0 && text != nullptr && std::strlen(text) > static_cast<std::size_t>(m_maximumLength)) {
        const std::string cut(text, static_cast<std::size_t>(m_maximumLength));
        // A borrowing field cannot point at the cut copy (see NOTE 1).
        m_ownsText = true;
        GkTextHolder::SetText(cut.c_str());
    } else {
        GkTextHolder::SetText(text);
    }
    if ((m_editState & kWholeText) != 0 && text != nullptr) {
        m_selectionStart = 0;
        m_selectionEnd = Length();
        m_editState |= kSelectionMode;
        CaretToStart();
        m_editState &= static_cast<std::uint16_t>(~kCaretMode);
    } else {
        m_editState &= static_cast<std::uint16_t>(~(kSelectionMode | kWholeText));
    }
    // See NOTE 6.
    KeepCaretInText();
    m_editState &= static_cast<std::uint16_t>(~kChanged);
    if (HasStatus(kVisible)) {
        Invalidate(m_rect);
    }
}

void GkEditField::SetFont(const GkFont* font)
{
    m_font = font;
    if (HasStatus(kVisible)) {
        Invalidate(m_rect);
    }
}

void GkEditField::SelectSpan(const char* from, const char* to)
{
    if (m_text == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    // Compared as addresses: the pointers need not point into the text at all.
    const auto start = reinterpret_cast<std::uintptr_t>(m_text);
    const auto first = reinterpret_cast<std::uintptr_t>(from);
    const auto end = reinterpret_cast<std::uintptr_t>(to);
    const auto last = start + static_cast<std::uintptr_t>(Length() - 1);
    if (first < start || first >= last || end <= first || end > last) {
        return;
    }
    m_selectionStart = static_cast<int>(first - start);
    m_selectionEnd = static_cast<int>(end - start);
    m_editState |= kSelectionMode;
    m_editState &= static_cast<std::uint16_t>(~(kCaretMode | kWholeText));
    DrawMarkedText();
}

void GkEditField::SelectRange(int start, int end)
{
    if (m_text == nullptr) {
        return;
    }
    m_editState &= static_cast<std::uint16_t>(~(kCaretMode | kWholeText));
    const int length = Length();
    if (start >= 0 && start < length && start < end && end <= length) {
        m_selectionStart = start;
        m_selectionEnd = end;
        m_editState |= kSelectionMode;
        DrawMarkedText();
        return;
    }
    m_editState &= static_cast<std::uint16_t>(~kSelectionMode);
    InvalidateClient();
    Draw();
}

int GkEditField::SelectionStart() const
{
    return m_selectionStart;
}

int GkEditField::SelectionEnd() const
{
    return m_selectionEnd;
}

void GkEditField::CaretLeft(char character)
{
    m_caretX -= CharWidth(character);
    while (m_caretX < m_client.left && m_firstVisible > 0 && m_text != nullptr) {
        --m_firstVisible;
        m_caretX += CharWidth(m_text[m_firstVisible]);
    }
}

void GkEditField::CaretRight(char character)
{
    m_caretX += CharWidth(character);
    ScrollToCaret();
}

void GkEditField::DrawMarkedText()
{
    if (m_text == nullptr) {
        return;
    }
    InvalidateClient();
    BeginDraw();
    const GkRectangle clip = m_clip;
    m_clip &= m_client;
    const int length = Length();
    m_selectionEnd = std::min(m_selectionEnd, length);
    const int start = std::clamp(m_selectionStart, 0, length);
    const int end = std::max(m_selectionEnd, 0);
    int x = m_client.left + 1;
    if (m_firstVisible < start) {
        DrawRun(x, m_firstVisible, start, m_colours[2], m_colours[0]);
    }
    if (end > m_firstVisible) {
        DrawRun(x, std::max(start, m_firstVisible), end, m_colours[3], m_colours[1]);
    }
    if (end < length) {
        DrawRun(x, std::max(end, m_firstVisible), length, m_colours[2], m_colours[0]);
    }
    m_clip = clip;
    EndDraw();
}

bool GkEditField::EditKey(std::int16_t key)
{
    KeepCaretInText();
    if ((m_editState & kSelectionMode) != 0) {
        if (IsEditCharacterKey(key)) {
            ReplaceSelection(static_cast<char>(key & 0xFF));
            m_editState &= static_cast<std::uint16_t>(~kWholeText);
            m_editState |= kChanged;
            return true;
        }
        if (key == kKeyEnd || key == kKeyRight) {
            key = kKeyEnd;
        } else if (key == kKeyHome || key == kKeyLeft) {
            // Makes the Home below move the caret whatever its index.
            m_caretIndex = 1;
            key = kKeyHome;
        } else if (key == kKeyBackspace || key == kKeyDelete) {
            DeleteSelection();
            m_editState &= static_cast<std::uint16_t>(~kWholeText);
            m_editState |= kChanged;
            return true;
        } else {
            return false;
        }
        m_editState |= kCaretMode;
        m_editState &= static_cast<std::uint16_t>(~(kSelectionMode | kWholeText));
    }

    const int length = Length();
    if (IsEditCharacterKey(key)) {
        // A full field leaves the key to the default key handling (see NOTE 4).
        if (m_maximumLength >= 0 && length >= m_maximumLength) {
            return false;
        }
        const char character = static_cast<char>(key & 0xFF);
        std::string text = m_text != nullptr ? m_text : "";
        text.insert(static_cast<std::size_t>(m_caretIndex), 1, character);
        StoreEdit(text);
        ++m_caretIndex;
        CaretRight(character);
    } else if (key == kKeyBackspace) {
        if (m_caretIndex > 0 && m_text != nullptr) {
            CaretLeft(m_text[m_caretIndex - 1]);
            std::string text = m_text;
            text.erase(static_cast<std::size_t>(m_caretIndex - 1), 1);
            // The caret moves before the shorter text is stored, so that it stays inside it.
            --m_caretIndex;
            StoreEdit(text);
        }
    } else if (key == kKeyDelete) {
        if (m_text != nullptr && m_caretIndex < length) {
            std::string text = m_text;
            text.erase(static_cast<std::size_t>(m_caretIndex), 1);
            OwnEdits();
            GkTextHolder::SetText(text.c_str());
            InvalidateClient();
        }
    } else if (key == kKeyHome) {
        if (m_caretIndex != 0) {
            m_caretIndex = 0;
            m_firstVisible = 0;
            m_caretX = m_client.left;
            InvalidateClient();
        }
    } else if (key == kKeyEnd) {
        if (m_text != nullptr) {
            ShowCaretAt(length);
            InvalidateClient();
        }
    } else if (key == kKeyLeft) {
        if (m_caretIndex > 0 && m_text != nullptr) {
            CaretLeft(m_text[m_caretIndex - 1]);
            --m_caretIndex;
            InvalidateClient();
        }
    } else if (key == kKeyRight) {
        if (m_text != nullptr && m_caretIndex < length) {
            CaretRight(m_text[m_caretIndex]);
            ++m_caretIndex;
            InvalidateClient();
        }
    } else {
        return false;
    }
    m_editState |= kChanged;
    return true;
}

void GkEditField::PlaceCaretAt(std::int16_t x)
{
    m_caretY = m_client.top;
    if (m_text == nullptr) {
        m_caretIndex = 0;
        m_caretX = m_client.left + 1;
        return;
    }
    // An x left of the client area places the caret at the first visible character.
    const int target = x - m_client.left;
    const int length = Length();
    int width = 1;
    m_caretIndex = std::min(m_firstVisible, length);
    while (m_caretIndex < length && width + CharWidth(m_text[m_caretIndex]) <= target) {
        width += CharWidth(m_text[m_caretIndex]);
        ++m_caretIndex;
    }
    if (m_caretIndex < length) {
        const int next = CharWidth(m_text[m_caretIndex]);
        if (target - width > width + next - target) {
            width += next;
            ++m_caretIndex;
        }
    }
    m_caretX = m_client.left + width;
}

int GkEditField::Length() const
{
    return m_textSize > 0 ? m_textSize - 1 : 0;
}

int GkEditField::CharWidth(char character)
{
    const char text[2] = {character, '\0'};
    return TextWidth(text, m_font, 1);
}

int GkEditField::SpanWidth(const char* text, int from, int to)
{
    if (text == nullptr || to <= from) {
        return 0;
    }
    return TextWidth(text + from, m_font, FieldCoordinate(to - from));
}

void GkEditField::OwnEdits()
{
    m_ownsText = true;
}

void GkEditField::StoreEdit(const std::string& text)
{
    OwnEdits();
    // The field's own edits place the caret themselves (see NOTE 5).
    m_editState &= static_cast<std::uint16_t>(~kWholeText);
    SetText(text.empty() ? nullptr : text.c_str());
}

void GkEditField::ScrollToCaret()
{
    const int length = Length();
    while (m_caretX >= m_client.right && m_firstVisible < length) {
        m_caretX -= CharWidth(m_text[m_firstVisible]);
        ++m_firstVisible;
    }
}

void GkEditField::ShowCaretAt(int index)
{
    m_caretIndex = index;
    m_firstVisible = 0;
    m_caretX = m_client.left + SpanWidth(m_text, 0, index);
    ScrollToCaret();
}

void GkEditField::CaretToStart()
{
    m_caretIndex = 0;
    m_firstVisible = 0;
    m_caretX = m_client.left + 1;
    m_caretY = m_client.top;
}

void GkEditField::KeepCaretInText()
{
    const int length = Length();
    if (m_caretIndex > length || m_firstVisible > length) {
        ShowCaretAt(length);
    }
}

bool GkEditField::ExtendSelection(std::int16_t key, std::uint32_t keyState)
{
    if ((keyState & GkMessage::kShiftKeys) == 0 || (key != kKeyLeft && key != kKeyRight)) {
        return false;
    }
    if (key == kKeyRight) {
        if (m_text != nullptr && m_caretIndex < Length()) {
            if ((m_editState & kSelectionMode) == 0) {
                m_selectionStart = m_caretIndex;
                m_editState |= kSelectionMode;
            }
            const int firstVisible = m_firstVisible;
            CaretRight(m_text[m_caretIndex]);
            ++m_caretIndex;
            m_selectionEnd = m_caretIndex;
            if (m_firstVisible == firstVisible) {
                DrawMarkedText();
            } else {
                InvalidateClient();
                Draw();
            }
            CheckSendSignal(kSignalSelectionExtended);
        }
        return true;
    }
    if (m_text != nullptr && m_caretIndex > 0) {
        if ((m_editState & kSelectionMode) == 0) {
            m_selectionEnd = m_caretIndex;
            m_editState |= kSelectionMode;
        }
        CaretLeft(m_text[m_caretIndex - 1]);
        --m_caretIndex;
        m_selectionStart = m_caretIndex;
        DrawMarkedText();
        CheckSendSignal(kSignalSelectionExtended);
    }
    return true;
}

void GkEditField::KeyDown(const GkMessage& message)
{
    const std::int16_t key = message.data;
    KeepCaretInText();
    if ((message.keyFlags & kEditModifierKeys) != 0 && ExtendSelection(key, message.keyFlags)) {
        return;
    }
    if ((m_style & kEditable) == 0) {
        return;
    }
    if (EditKey(key)) {
        Draw();
        CheckSendSignal(kSignalEdited);
        return;
    }
    if (key == kKeyEnter) {
        if ((m_editState & (kCaretMode | kWholeText)) != 0) {
            CheckSendSignal(kSignalEditingDone);
            m_editState &= static_cast<std::uint16_t>(~kChanged);
            if (m_text != nullptr) {
                SelectWholeText();
                InvalidateClient();
                Draw();
            }
        }
        return;
    }
    if (key == kKeyEscape && m_savedText != nullptr) {
        OwnEdits();
        GkTextHolder::SetText(m_savedText.get());
        KeepCaretInText();
        SelectWholeText();
        // The holder's SetText invalidates nothing: without this the field's fill would not cover
        // what was typed beyond the restored text.
        InvalidateClient();
        Draw();
        return;
    }
    GkThing::Message(message);
}

void GkEditField::GainFocus()
{
    if (m_text != nullptr) {
        const std::size_t size = static_cast<std::size_t>(Length()) + 1;
        m_savedText = std::make_unique<char[]>(size);
        std::memcpy(m_savedText.get(), m_text, size);
        SelectWholeText();
        // The caret goes to the start of the text, and the text shows from its start (see NOTE 6).
        CaretToStart();
        m_editState &= static_cast<std::uint16_t>(~kChanged);
    } else {
        CaretToStart();
        m_editState &= static_cast<std::uint16_t>(~(kSelectionMode | kWholeText | kChanged));
        m_editState |= kCaretMode;
    }
    InvalidateClient();
    Draw();
}

void GkEditField::LoseFocus()
{
    if ((m_editState & kChanged) != 0) {
        CheckSendSignal(kSignalEditingDone);
    }
    m_editState = 0;
    Invalidate(m_rect);
    Draw();
    m_savedText.reset();
}

void GkEditField::SelectWholeText()
{
    m_editState |= kSelectionMode | kWholeText;
    m_editState &= static_cast<std::uint16_t>(~kCaretMode);
    m_selectionStart = 0;
    m_selectionEnd = Length();
}

void GkEditField::ReplaceSelection(char character)
{
    if ((m_editState & kSelectionMode) == 0) {
        return;
    }
    m_caretY = m_client.top;
    const int length = Length();
    const int start = std::clamp(m_selectionStart, 0, length);
    const int end = std::clamp(m_selectionEnd, start, length);
    if (end < length || start > 0) {
        std::string text(m_text, static_cast<std::size_t>(start));
        text += character;
        text += m_text + end;
        // A selection that starts left of the shown text brings its start into view.
        m_firstVisible = std::min(m_firstVisible, start);
        m_caretX = m_client.left + SpanWidth(text.c_str(), m_firstVisible, start + 1);
        m_caretIndex = start + 1;
        StoreEdit(text);
        ScrollToCaret();
    } else {
        m_caretIndex = 1;
        m_firstVisible = 0;
        m_caretX = m_client.left + CharWidth(character);
        StoreEdit(std::string(1, character));
    }
    m_editState &= static_cast<std::uint16_t>(~kSelectionMode);
    m_editState |= kCaretMode;
}

void GkEditField::DeleteSelection()
{
    if ((m_editState & kSelectionMode) == 0) {
        return;
    }
    m_caretY = m_client.top;
    m_editState &= static_cast<std::uint16_t>(~kSelectionMode);
    m_editState |= kCaretMode;
    const int length = Length();
    if (m_text == nullptr || (m_selectionStart <= 0 && m_selectionEnd >= length)) {
        StoreEdit(std::string());
        m_caretIndex = 0;
        m_firstVisible = 0;
        m_caretX = m_client.left;
        return;
    }
    const int start = std::clamp(m_selectionStart, 0, length);
    const int end = std::clamp(m_selectionEnd, start, length);
    m_firstVisible = std::min(m_firstVisible, start);
    m_caretX = m_client.left + SpanWidth(m_text, m_firstVisible, start);
    m_caretIndex = start;
    std::string text(m_text, static_cast<std::size_t>(start));
    text += m_text + end;
    StoreEdit(text);
}

void GkEditField::CopySelection()
{
    GkPresentationManager* manager = GetPresentationManager();
    if ((m_editState & kSelectionMode) == 0 || m_text == nullptr || manager == nullptr) {
        return;
    }
    const int length = Length();
    const int start = std::clamp(m_selectionStart, 0, length);
    const int end = std::clamp(m_selectionEnd, start, length);
    if (start == 0 && end == length) {
        manager->SetClipboardText(m_text);
        return;
    }
    manager->SetClipboardText(std::string(m_text + start, static_cast<std::size_t>(end - start)).c_str());
}

void GkEditField::Paste()
{
    GkPresentationManager* manager = GetPresentationManager();
    if (manager == nullptr || manager->ClipboardText() == nullptr) {
        return;
    }
    const std::string clipboard = manager->ClipboardText();
    KeepCaretInText();
    if (m_text != nullptr) {
        if ((m_editState & (kSelectionMode | kWholeText)) != 0) {
            DeleteSelection();
        }
        if (m_text != nullptr) {
            std::string text(m_text, static_cast<std::size_t>(m_caretIndex));
            text += clipboard;
            text += m_text + m_caretIndex;
            StoreEdit(text);
        } else {
            StoreEdit(clipboard);
        }
    } else {
        StoreEdit(clipboard);
        // The caret stands after the pasted text, where it is shown too.
        ShowCaretAt(Length());
    }
    m_editState &= static_cast<std::uint16_t>(~kSelectionMode);
    m_editState |= kCaretMode;
    Draw();
}

void GkEditField::DrawRun(int& x, int from, int to, std::uint32_t text, std::uint32_t background)
{
    DrawTextAtPoint(GkPosition(FieldCoordinate(x), m_client.top), m_text + from,
                    GkDrawColor(text, background, GkDrawColor::kFill), m_font, FieldCoordinate(to - from));
    x += SpanWidth(m_text, from, to);
}

// NOTE 1: an editable field keeps its own copy of the text, a read-only one may point at the
// caller's string. Every text the field makes itself (an edit, a cut to the maximum length, the
// saved text brought back by Escape) lives in a temporary or in the saved copy, so the field
// takes its own copy from then on instead of pointing at it.
//
// NOTE 2: a text is a zero-terminated string of 8-bit characters. The key codes 256 and 512 have
// the low byte 0, which would end the text in front of the caret; they are not treated as
// characters and go on to the default key handling.
//
// NOTE 3: cut and paste come from the window adapter's Control+X and Control+V whatever thing has
// the focus. A read-only field copies on cut and ignores paste, as it ignores every editing key.
//
// NOTE 4: a field whose maximum length is 0 takes no character at all; the limit holds for every
// maximum length of 0 or more, so that the caret never moves past a text that stays empty.
//
// NOTE 5: while the whole text is selected, SetText selects the whole new text and puts the caret
// at its start; that is for texts set from outside. A character typed over such a selection, a
// deleted selection and a paste place the caret themselves: after the typed character, at the
// start of the deleted part, after the pasted text.
//
// NOTE 6: the field may have been scrolled when it lost the focus; with the caret index back at
// 0, the first visible character and the caret's x go back to the start as well, so that
// extending the selection with Shift+Right measures from the start of the text. The same holds
// when SetText selects a whole new text. A text set from outside that is shorter than the caret's
// index, or than the first visible index, puts the caret at its end (KeepCaretInText), so that
// no edit reaches past the text.
