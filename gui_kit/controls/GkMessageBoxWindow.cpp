/*
 * Sizes a message window around its parts, places its answer buttons and turns a button press into
 * an answer for the owner. The constructor fixes the geometry in one pass: the height grows part
 * by part, the width is the largest need, then the window is centred and only after that do the
 * buttons get rectangles computed from m_client. Message fits the title bar when the window is
 * shown and handles button clicks itself unless the window runs modally. Draw paints background,
 * children, icon and text in that order, placing the text by the width the constructor measured.
 */
#include "gui_kit/controls/GkMessageBoxWindow.h"

#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/GkWindowTitleBar.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"

namespace {

constexpr std::uint32_t kBoxGrey = 0xC0C0C0;
constexpr std::uint32_t kBoxText = 0x000000;
constexpr std::uint16_t kBoxTitleBarStyle = GkWindowTitleBar::kOwnTitle;
constexpr std::uint16_t kBoxButtonStyle = 0x8000;
// The window's size before its parts are measured.
constexpr std::int16_t kBoxEmptyWidth = 80;
// MeasureButtons and AddButtons must use the same gap, or the row is no longer centred.
constexpr std::int16_t kBoxButtonGap = 8;

struct BoxButton {
    std::uint16_t bit;
    const char* caption;
    std::uint16_t id;
};

// The order here is the order from left to right. Measuring and adding both walk this table, and a
// bit must lie inside kButtonMask or the constructor reserves no caption height for it.
constexpr BoxButton kBoxButtons[] = {
    {GkMessageBoxWindow::kOk, "OK", GkMessageBoxWindow::kOkId},
    {GkMessageBoxWindow::kYes, "Yes", GkMessageBoxWindow::kYesId},
    {GkMessageBoxWindow::kNo, "No", GkMessageBoxWindow::kNoId},
    {GkMessageBoxWindow::kAbort, "Abort", GkMessageBoxWindow::kAbortId},
    {GkMessageBoxWindow::kRetry, "Retry", GkMessageBoxWindow::kRetryId},
    {GkMessageBoxWindow::kCancel, "Cancel", GkMessageBoxWindow::kCancelId},
};

std::int16_t boxCoordinate(int value)
{
    // Sums are made in int and narrowed here; a value beyond 16 bits is not clamped.
    return static_cast<std::int16_t>(value);
}

// Whether the message type is the click signal (8) of a standard button: 1000 or 1002 to 1008.
bool isBoxAnswer(std::uint16_t type)
{
    // The remainder gives the signal and the quotient the id: 16168 - 128 = 16040 = 16 * 1002 + 8,
    // which is the OK button pressed.
    if (type < GkMessage::kSignalBase || (type - GkMessage::kSignalBase) % 16 != GkThing::kSignalPressed) {
        return false;
    }
    const int id = (type - GkMessage::kSignalBase) / 16;
    return id == 1000 || (id >= 1002 && id <= 1008);
}

// The inset of the client area from the rectangle for the frame style.
std::int16_t boxFrameInset(std::uint16_t style)
{
    switch (style & GkThing::kFrameMask) {
    case GkThing::kFrameThin:
        return 1;
    case GkThing::kFrameRaised:
    case GkThing::kFrameRecessed:
        return 2;
    case GkThing::kFrameThick:
        return 5;
    default:
        return 0;
    }
}

} // namespace

GkMessageBoxWindow::GkMessageBoxWindow(const char* title, const char* text, std::uint16_t style, const GkBitmap* icon,
                                       GkThing* owner)
    : GkWindow(style), GkTextHolder(text, static_cast<std::uint16_t>(style & kOwnText), kTextFontIndex), m_owner(owner),
      m_iconBitmap(icon)
{
    m_colours[0] = kBoxGrey;
    m_colours[2] = kBoxText;
    const GkFont* buttonFont = DefaultFont(kButtonFontIndex);
    const std::int16_t buttonTextHeight = (style & kButtonMask) != 0 ? TextHeight("OK", buttonFont) : 0;
    // A provisional rectangle for InitClient: the height grows with each part below, while the
    // width is replaced once all parts are measured.
    m_rect = GkRectangle(0, 0, kBoxEmptyWidth, boxCoordinate(buttonTextHeight + 26));
    InitClient();

    std::int16_t titleWidth = 0;
    if (title != nullptr && title[0] != '\0') {
        m_titleBar = new GkWindowTitleBar(title, kBoxTitleBarStyle);
        Add(m_titleBar, false);
        // The client area starts below the bar and the window grows by the same height, so the
        // room for text and buttons is unchanged.
        const std::int16_t barHeight = m_titleBar->RealRect().Height();
        m_client.top = boxCoordinate(m_client.top + barHeight);
        m_status |= kMovable;
        titleWidth = boxCoordinate(TextWidth(title, m_titleBar->GetFont(), -1) + 16);
        m_rect.bottom = boxCoordinate(m_rect.bottom + barHeight);
    }

    if (m_text != nullptr) {
        m_textWidth = boxCoordinate(TextWidth(m_text, m_font, -1) + 16);
        m_rect.bottom = boxCoordinate(m_rect.bottom + TextHeight(m_text, m_font) + 8);
    }

    MeasureButtons();
    int width = titleWidth;
    if (m_textWidth > width) {
        width = m_textWidth;
    }
    if (m_buttonRowWidth > width) {
        width = m_buttonRowWidth;
    }
    if (width == 0) {
        width = kBoxEmptyWidth;
    }
    // The icon stands beside the text, so the width left over by the text must hold it plus 24. A
    // text 100 pixels wide gives m_textWidth 116; with a 32 pixel icon the window becomes at least
    // 172 wide.
    if (m_iconBitmap != nullptr) {
        if (width - m_textWidth < m_iconBitmap->width + 24) {
            width = m_textWidth + m_iconBitmap->width + 24;
        }
        m_rect.bottom = boxCoordinate(m_rect.bottom + m_iconBitmap->height + (m_text == nullptr ? 24 : 0));
    }
    m_rect.right = boxCoordinate(m_rect.left + width);
    // InitClient saw only the provisional size, so the right and bottom edges of the client area
    // are set again from the final rectangle.
    const std::int16_t inset = boxFrameInset(style);
    m_client.right = boxCoordinate(m_rect.right - inset);
    m_client.bottom = boxCoordinate(m_rect.bottom - inset);

    // With neither an owner nor a presentation manager the window stays at 0, 0.
    if (GkThing* centre = m_owner != nullptr ? m_owner : GetPresentationManager(); centre != nullptr) {
        centre->Center(this);
    }
    AddButtons();
}

void GkMessageBoxWindow::MeasureButtons()
{
    // All buttons share one width, whatever their caption.
    m_buttonWidth = boxCoordinate(TextWidth("Cancel", DefaultFont(kButtonFontIndex), -1) + 8);
    int row = 0;
    for (const BoxButton& button : kBoxButtons) {
        if ((m_style & button.bit) != 0) {
            // The gap is added only between buttons: three of 50 pixels give 50 + 58 + 58 = 166.
            // Without buttons the row stays 0.
            row += (row != 0 ? kBoxButtonGap : 0) + m_buttonWidth;
        }
    }
    m_buttonRowWidth = boxCoordinate(row);
}

void GkMessageBoxWindow::AddButtons()
{
    const std::int16_t bottom = m_client.bottom;
    const std::int16_t height = TextHeight("OK", DefaultFont(kButtonFontIndex));
    // Two buttons of 50 pixels make a row of 108; in a client area 200 wide the first starts 46
    // from the left and the second at 104.
    int x = m_client.left + (m_client.Width() - m_buttonRowWidth) / 2;
    for (const BoxButton& button : kBoxButtons) {
        if ((m_style & button.bit) == 0) {
            continue;
        }
        const GkRectangle rect(boxCoordinate(x), boxCoordinate(bottom - height - 10), boxCoordinate(x + m_buttonWidth),
                               boxCoordinate(bottom - 4));
        AddToEnd(new GkCaptionButton(rect, button.caption, button.id, kBoxButtonStyle), false);
        x += m_buttonWidth + kBoxButtonGap;
    }
}

std::int16_t GkMessageBoxWindow::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kShow:
        // The bar was created before the window's width was known, so it is stretched to the
        // client width before the base shows the window. Its height is kept.
        if (m_titleBar != nullptr) {
            GkMessage fit(m_titleBar, GkMessage::kResize);
            fit.rect = GkRectangle(m_client.left, boxCoordinate(m_rect.top + 2), m_client.right,
                                   boxCoordinate(m_rect.top + 2 + m_titleBar->RealRect().Height() - 1));
            m_titleBar->Message(fit);
        }
        GkWindow::Message(message);
        // Without an owner from the constructor, the parent receives the answer.
        if (m_owner == nullptr) {
            m_owner = m_parent;
        }
        return 0;
    case GkMessage::kCurrent:
    case GkMessage::kNotCurrent:
        GkWindow::Message(message);
        if (m_titleBar != nullptr) {
            m_titleBar->Invalidate(m_titleBar->ClipRect());
            m_titleBar->Draw();
        }
        return 0;
    default:
        break;
    }
    // A modal window passes the click on to the base instead, so that Execute can end with it.
    if (isBoxAnswer(message.type) && !IsModal()) {
        if (m_owner != nullptr) {
            GkMessage answer(m_owner, kAnswer);
            answer.data = static_cast<std::int16_t>(message.type);
            // The owner is called directly, so the source pointer holds only during that call; the
            // owner must not destroy the window itself, since that follows here.
            answer.source = this;
            m_owner->Message(answer);
        }
        Destroy(this);
        return 0;
    }
    return GkWindow::Message(message);
}

void GkMessageBoxWindow::Draw()
{
    // A window out of the tree paints nothing, as GkWindow.
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    // The window base leaves its body to the children, and nothing lies under the icon and the
    // text: the client area is painted with the background colour first (see NOTE 1).
    DrawRectangle(m_client, GkDrawColor(m_colours[0], m_colours[0], GkDrawColor::kFill), 0);
    GkWindow::Draw();
    const GkRectangle clip = m_clip;
    std::int16_t iconWidth = 0;
    std::int16_t iconHeight = 0;
    if (m_iconBitmap != nullptr) {
        iconWidth = static_cast<std::int16_t>(m_iconBitmap->width);
        iconHeight = static_cast<std::int16_t>(m_iconBitmap->height);
        m_clip &= m_client;
        DrawBitmap(GkPosition(boxCoordinate(m_client.left + 12), boxCoordinate(m_client.top + 12)), m_iconBitmap,
                   false);
        m_clip = clip;
    }
    if (m_text != nullptr) {
        m_clip &= m_client;
        // Beside a 32 pixel icon the text starts 55 right of and 24 below the client corner. Alone
        // it is centred: m_textWidth includes 8 pixels on each side, so a 100 pixel text in a 200
        // pixel client area starts at (200 - 116) / 2 + 8 = 50.
        const GkPosition at = m_iconBitmap != nullptr
                                  ? GkPosition(boxCoordinate(m_client.left + iconWidth + 23),
                                               boxCoordinate(m_client.top + iconHeight / 2 + 8))
                                  : GkPosition(boxCoordinate(m_client.left + (m_client.Width() - m_textWidth) / 2 + 8),
                                               boxCoordinate(m_client.top + 8));
        DrawTextAtPoint(at, m_text, GkDrawColor(m_colours[2], m_colours[0], 0), m_font, -1);
        m_clip = clip;
    }
    EndDraw();
}

// NOTE 1: a window paints only its frame lines and leaves its body to the children that cover it.
// The message window's text and icon are drawn by the window itself, the text without fill, over
// an area that no child covers; without the background fill they would stand on whatever the
// screen showed there before.
