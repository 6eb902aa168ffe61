/*
 * Draws a window's title and turns its buttons, its menu and drags into messages for the parent
 * window; the bar itself changes no window state. Showing the bar or resizing the parent runs
 * UpdateMaximizeButton, which matches the button and menu to the window's state, works out the
 * bar's rectangle and sends the bar a resize message. That message ends in LayoutButtons, which
 * places the buttons and sets the right limit for the title. The buttons are children of the bar,
 * while the system menu is held by pointer and joins the presentation manager only while it is
 * open.
 */
#include "gui_kit/controls/GkWindowTitleBar.h"

#include "gui_kit/controls/GkBarGlyphs.h"
#include "gui_kit/controls/GkImageButton.h"
#include "gui_kit/controls/GkImagePressButton.h"
#include "gui_kit/controls/GkMenuItemRecord.h"
#include "gui_kit/controls/GkPopupMenu.h"
#include "gui_kit/controls/GkPopupMenuItem.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/GkFont.h"

namespace {

constexpr std::uint32_t kTitleIdleBar = 0x808080;
constexpr std::uint32_t kTitleCurrentBar = 0x0000BF;
constexpr std::uint32_t kTitleIdleText = 0x000000;
constexpr std::uint32_t kTitleCurrentText = 0xFFFFFF;

constexpr std::uint16_t kTitleButtonStyle = 0x8000;
constexpr std::uint16_t kBeginMoveOrSize = 23;
constexpr std::uint16_t kMaximise = 27;
constexpr std::uint16_t kMinimise = 28;
constexpr std::uint16_t kRestore = 29;
constexpr std::int16_t kDragMove = 0x80;

// The null label ends the table. Items are later looked up by these labels, so "Close", "Minimize"
// and "Maximize" must stay the same as the strings passed to FindItem.
constexpr GkMenuItemRecord kSystemMenuTable[] = {
    {"Close", GkWindowTitleBar::kCloseId, GkMenuItemRecord::kEnabled, nullptr},
    {"", 0, GkMenuItemRecord::kSeparator, nullptr},
    {"Minimize", GkWindowTitleBar::kMinimizeId, GkMenuItemRecord::kEnabled, nullptr},
    {"Maximize", GkWindowTitleBar::kMaximizeId, GkMenuItemRecord::kEnabled, nullptr},
    {nullptr, 0, 0, nullptr},
};

std::int16_t titleCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

std::uint16_t titleSignalType(std::uint16_t id)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + GkThing::kSignalPressed);
}

// Title buttons count as non-client parts of the bar and cannot be selected.
void markTitleButton(GkThing* button)
{
    button->AddStatus(GkThing::kNonClient);
    button->RemoveStatus(GkThing::kSelectable);
}

} // namespace

// Bases are built before members, so m_font is already set when m_barHeight is computed from it; a
// missing font counts as height 0.
GkWindowTitleBar::GkWindowTitleBar(const char* title, std::uint16_t style)
    : GkThing(0, style), GkTextHolder(title, static_cast<std::uint16_t>(style & kOwnTitle), kTitleFontIndex),
      m_barHeight(HeightForFont(m_font != nullptr ? m_font->height : 0))
{
    // A provisional width: the real rectangle comes from the window when the bar is shown or the
    // parent is resized.
    m_rect = GkRectangle(0, 0, 100, m_barHeight);
    m_client = m_rect;
    m_clip = m_rect;
    m_type = kTitleBarThing;
    m_colours[0] = kTitleIdleBar;
    m_colours[1] = kTitleCurrentBar;
    m_colours[2] = kTitleIdleText;
    m_colours[3] = kTitleCurrentText;
    m_status |= kNonClient | kSizable;
    // The menu has to exist before the button styles are examined, because a missing button also
    // disables its menu entry. Without a menu the disabling does nothing.
    if ((style & kSystemMenu) != 0) {
        BuildSystemMenu(kSystemMenuTable);
        m_systemButton = new GkImagePressButton(GkRectangle(2, 2, 15, 15), GkSystemMenuGlyph(), kSystemMenuId);
        markTitleButton(m_systemButton);
        Add(m_systemButton, false);
    }
    const auto disable = [this](const char* item) {
        if (m_systemMenu != nullptr) {
            if (GkPopupMenuItem* found = m_systemMenu->FindItem(item); found != nullptr) {
                found->SetEnabled(false);
            }
        }
    };
    if ((style & kCloseButton) != 0) {
        m_closeButton = new GkImageButton(GkRectangle(2, 2, 15, 15), GkCloseGlyph(), kCloseId, kTitleButtonStyle);
        markTitleButton(m_closeButton);
        Add(m_closeButton, false);
    } else {
        disable("Close");
    }
    if ((style & kSizeButtons) != 0) {
        // These two are made together or not at all; LayoutButtons relies on that and tests only
        // the first.
        m_maximizeButton =
            new GkImageButton(GkRectangle(0, 0, 16, 16), GkMaximizeGlyph(), kMaximizeId, kTitleButtonStyle);
        m_minimizeButton =
            new GkImageButton(GkRectangle(0, 0, 16, 16), GkMinimizeGlyph(), kMinimizeId, kTitleButtonStyle);
        markTitleButton(m_maximizeButton);
        markTitleButton(m_minimizeButton);
        Add(m_maximizeButton, false);
        Add(m_minimizeButton, false);
    } else {
        disable("Minimize");
        disable("Maximize");
    }
}

GkWindowTitleBar::~GkWindowTitleBar()
{
    if (m_systemMenu != nullptr) {
        GkPopupMenu* menu = m_systemMenu;
        // Cleared before the menu is destroyed, so that a call back into the bar meanwhile finds
        // no menu.
        m_systemMenu = nullptr;
        Destroy(menu);
    }
}

std::int16_t GkWindowTitleBar::HeightForFont(int fontHeight)
{
    return titleCoordinate(fontHeight + 2 < kMinimumHeight ? kMinimumHeight : fontHeight + 2);
}

const GkMenuItemRecord* GkWindowTitleBar::SystemMenuRecords()
{
    return kSystemMenuTable;
}

std::int16_t GkWindowTitleBar::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kResize:
        // The base class goes first, since LayoutButtons places everything from m_rect.
        GkThing::Message(message);
        LayoutButtons();
        return 0;
    case GkMessage::kShow:
    case GkMessage::kParentResized:
        // Sends the bar a resize message from within this call. The resize case does not come back
        // here, so there is no loop.
        UpdateMaximizeButton();
        return GkThing::Message(message);
    case GkMessage::kPointerDown: {
        CloseMenu();
        const auto* window = dynamic_cast<const GkWindow*>(m_parent);
        // A maximised window cannot be dragged. A parent that is not a GkWindow fails the cast and
        // still gets the move message.
        if (m_parent == nullptr || (window != nullptr && window->IsMaximized())) {
            return 0;
        }
        GkMessage move(m_parent, kBeginMoveOrSize);
        move.source = this;
        move.data = kDragMove;
        move.x = message.x;
        move.y = message.y;
        m_parent->Message(move);
        return 0;
    }
    case GkMessage::kNotCurrent:
        CloseMenu();
        return GkThing::Message(message);
    default:
        break;
    }
    // The signal types are computed at run time and so cannot be case labels. Buttons and menu
    // entries share their ids, which lets one branch answer both.
    if (message.type == titleSignalType(kCloseId)) {
        Command(GkMessage::kClose);
    } else if (message.type == titleSignalType(kSystemMenuId)) {
        OpenMenu();
    } else if (message.type == titleSignalType(kMaximizeId)) {
        CloseMenu();
        Command(kMaximise);
    } else if (message.type == titleSignalType(kMinimizeId)) {
        CloseMenu();
        Command(kMinimise);
    } else if (message.type == titleSignalType(kRestoreId)) {
        CloseMenu();
        Command(kRestore);
    } else {
        return GkThing::Message(message);
    }
    return 0;
}

void GkWindowTitleBar::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    // The colours follow the parent's status, not the bar's own.
    const bool current = m_parent != nullptr && m_parent->HasStatus(kCurrent);
    BeginDraw();
    const std::uint32_t bar = m_colours[current ? 1 : 0];
    DrawRectangle(m_rect, GkDrawColor(bar, bar, GkDrawColor::kFill), 0);
    if (m_text != nullptr) {
        // Only the right edge is narrowed, to keep a long title from running under the buttons. It
        // must be restored before DrawChildren, or the buttons themselves would be cut off.
        const std::int16_t savedRight = m_clip.right;
        if (m_clip.right > m_client.right) {
            m_clip.right = m_client.right;
        }
        const std::int16_t x =
            titleCoordinate((m_systemButton != nullptr ? m_systemButton->RealRect().right : m_rect.left) + 4);
        DrawTextAtPoint(GkPosition(x, titleCoordinate(m_rect.top + 2)), m_text,
                        GkDrawColor(m_colours[current ? 3 : 2], bar, 0), m_font, -1);
        m_clip.right = savedRight;
    }
    DrawChildren();
    EndDraw();
}

void GkWindowTitleBar::UpdateMaximizeButton()
{
    const auto* window = dynamic_cast<const GkWindow*>(m_parent);
    if (window == nullptr) {
        return;
    }
    const bool maximised = window->IsMaximized();
    if (m_maximizeButton != nullptr) {
        m_maximizeButton->SetBitmap(maximised ? GkRestoreGlyph() : GkMaximizeGlyph());
        m_maximizeButton->SetId(maximised ? kRestoreId : kMaximizeId);
    }
    if (m_systemMenu != nullptr) {
        // Looks for the label that no longer fits the state and swaps text and id together. A
        // repeated call finds nothing and changes nothing, as does a menu without these labels.
        if (GkPopupMenuItem* item = m_systemMenu->FindItem(maximised ? "Maximize" : "Restore"); item != nullptr) {
            item->SetText(maximised ? "Restore" : "Maximize");
            item->SetId(maximised ? kRestoreId : kMaximizeId);
        }
    }
    // The bar lies inside the window's frame. For a window from 0 to 199 across, a thick frame
    // gives 4 to 196 and a thin one 2 to 196; with no frame the bar takes the full width.
    GkRectangle rect = window->RealRect();
    const std::uint16_t frame = window->Style();
    if ((frame & kFrameThick) != 0) {
        rect.left = titleCoordinate(rect.left + 4);
        rect.top = titleCoordinate(rect.top + 4);
        rect.right = titleCoordinate(rect.right - 3);
    } else if ((frame & kFrameNone) == 0) {
        rect.left = titleCoordinate(rect.left + 2);
        rect.top = titleCoordinate(rect.top + 2);
        rect.right = titleCoordinate(rect.right - 3);
    }
    rect.bottom = titleCoordinate(rect.top + m_barHeight);
    GkMessage resize(this, GkMessage::kResize);
    resize.rect = rect;
    // Sent as a message rather than stored in m_rect, so that the buttons are laid out again as
    // well.
    Message(resize);
}

void GkWindowTitleBar::SetSystemMenu(const GkMenuItemRecord* records)
{
    // Replaces an existing menu only: a bar made without the system menu style has no button to
    // open one and ignores the call.
    if (records == nullptr || m_systemMenu == nullptr) {
        return;
    }
    GkPopupMenu* old = m_systemMenu;
    m_systemMenu = nullptr;
    Destroy(old);
    BuildSystemMenu(records);
}

void GkWindowTitleBar::BuildSystemMenu(const GkMenuItemRecord* records)
{
    m_systemMenu = new GkPopupMenu(records, false);
    m_systemMenu->SetOwner(this);
}

void GkWindowTitleBar::CloseMenu()
{
    // Having a parent is the mark of an open menu. Removing it keeps the object, which OpenMenu
    // adds again next time.
    if (m_systemMenu != nullptr && m_systemMenu->Parent() != nullptr) {
        m_systemMenu->Parent()->Remove(m_systemMenu, true);
    }
}

void GkWindowTitleBar::OpenMenu()
{
    GkPresentationManager* manager = GetPresentationManager();
    if (m_systemMenu == nullptr || manager == nullptr) {
        return;
    }
    // Size and place are set before the menu is added, so it already has them when it joins the
    // manager: level with the bar's left edge and 2 pixels below it.
    GkRectangle place = m_systemMenu->GetPreferredSize();
    place.MoveTo(m_rect.left, titleCoordinate(m_rect.bottom + 2));
    GkMessage resize(m_systemMenu, GkMessage::kResize);
    resize.rect = place;
    m_systemMenu->Message(resize);
    manager->Add(m_systemMenu, true);
}

// Works from right to left with buttons 16 pixels wide. With a right edge of 196 and three
// buttons, close takes 179 to 194, maximize 162 to 177 and minimize 146 to 161, and the client
// area ends at 146 - 4 = 142. Without buttons it ends at 192.
void GkWindowTitleBar::LayoutButtons()
{
    std::int16_t right = m_rect.right;
    std::int16_t lastLeft = m_rect.right;
    bool placed = false;
    const std::int16_t top = titleCoordinate(m_rect.top + 2);
    const auto place = [&](GkImageButton* button, int newRight) {
        const GkRectangle rect(titleCoordinate(newRight - 15), top, titleCoordinate(newRight),
                               titleCoordinate(top + 15));
        GkMessage resize(button, GkMessage::kResize);
        resize.rect = rect;
        button->Message(resize);
        lastLeft = rect.left;
        placed = true;
    };
    if (m_closeButton != nullptr) {
        place(m_closeButton, right - 2);
        // Moves the starting edge for the next button; with no close button, maximize takes its
        // place at the far right.
        right = lastLeft;
    }
    if (m_maximizeButton != nullptr) {
        place(m_maximizeButton, right - 2);
        place(m_minimizeButton, lastLeft - 1);
    }
    m_client.right = titleCoordinate((placed ? lastLeft : m_rect.right) - 4);
}

// Runs the parent's handler before returning, with the bar named as source. A bar without a parent
// drops the command.
void GkWindowTitleBar::Command(std::uint16_t type)
{
    if (m_parent == nullptr) {
        return;
    }
    GkMessage command(m_parent, type);
    command.source = this;
    m_parent->Message(command);
}
