#pragma once
// The kit's ready-made message box: a window that sizes itself around an optional title bar, an
// optional icon, one line of text and a row of answer buttons chosen by style bits, centres
// itself in its owner (or the screen) and ends when one of its buttons is pressed. Run modally
// (GkWindow::Execute) it returns the pressed button's id; otherwise it tells its owner with the
// answer message (38) and destroys itself.
// Thread: UI thread. Owned by its parent like every window; it owns its title bar and buttons
// (children), never the icon or the owner. With kOwnText it keeps its own copy of the text,
// otherwise the caller's string must outlive the window.
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/core/GkWindow.h"

#include <cstdint>

struct GkBitmap;
class GkWindowTitleBar;

class GkMessageBoxWindow : public GkWindow, public GkTextHolder {
public:
    // Answer-button style bits, in the order the buttons appear from the left.
    static constexpr std::uint16_t kOk = 0x0020;
    static constexpr std::uint16_t kYes = 0x0040;
    static constexpr std::uint16_t kNo = 0x0080;
    static constexpr std::uint16_t kAbort = 0x0100;
    static constexpr std::uint16_t kRetry = 0x0200;
    static constexpr std::uint16_t kCancel = 0x0400;
    static constexpr std::uint16_t kButtonMask = 0x07E0;
    static constexpr std::uint16_t kOwnText = 0x2000;

    // Their ids.
    static constexpr std::uint16_t kOkId = 1002;
    static constexpr std::uint16_t kYesId = 1006;
    static constexpr std::uint16_t kNoId = 1007;
    static constexpr std::uint16_t kAbortId = 1005;
    static constexpr std::uint16_t kRetryId = 1008;
    static constexpr std::uint16_t kCancelId = 1003;

    // The answer message to the owner: data word = the type of the pressed button's click signal
    // (128 + 16 id + 8), source = this window.
    static constexpr std::uint16_t kAnswer = 38;

    static constexpr int kTextFontIndex = 14;
    static constexpr int kButtonFontIndex = 3;

    // Builds, lays out and centres the window (in the owner, else in the presentation manager).
    // Title, text, icon and owner may each be null; a null or empty title gives no title bar.
    // Measuring needs the screen: without one every text counts as 0 pixels.
    GkMessageBoxWindow(const char* title, const char* text, std::uint16_t style, const GkBitmap* icon, GkThing* owner);
    ~GkMessageBoxWindow() override = default;

    std::int16_t Message(const GkMessage& message) override;
    // The window with its children, then the icon and the text, each clipped to the client area.
    void Draw() override;

    // Button width from the "Cancel" caption, row width from the chosen buttons.
    void MeasureButtons();
    // Adds the chosen answer buttons at the bottom of the client area, centred as a row.
    void AddButtons();

    GkWindowTitleBar* TitleBar() const { return m_titleBar; }
    GkThing* Owner() const { return m_owner; }
    std::int16_t ButtonRowWidth() const { return m_buttonRowWidth; }
    std::int16_t ButtonWidth() const { return m_buttonWidth; }
    // The text's width plus 16; 0 without text.
    std::int16_t TextAreaWidth() const { return m_textWidth; }

private:
    GkWindowTitleBar* m_titleBar = nullptr;
    GkThing* m_owner;
    const GkBitmap* m_iconBitmap;
    std::int16_t m_buttonRowWidth = 0;
    std::int16_t m_buttonWidth = 0;
    std::int16_t m_textWidth = 0;
};
