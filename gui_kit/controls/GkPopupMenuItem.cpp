/*
 * Turns pointer messages on one menu line into highlight changes, an opened or closed submenu, or
 * an activation, and queues the results as messages to the owner. Construction settles which kind
 * of line it is: one with a submenu opens it, one without gets a signal mask from its style. State
 * changes pass through Report, which filters them by id, mask and owner, while a plain command is
 * pushed directly by Activate. The open flag follows OpenSubmenu and CloseSubmenu, which lend the
 * submenu to the presentation manager and take it back; ownership stays with the item throughout.
 */
#include "gui_kit/controls/GkPopupMenuItem.h"

#include "gui_kit/controls/GkMenuItemRecord.h"
#include "gui_kit/controls/GkMenuMarks.h"
#include "gui_kit/controls/GkPopupMenu.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"

namespace {

// The first four colours fill slots 0 to 3 in this order, and Draw reads them from the slots. Grey
// and white are used directly, so changing the slots leaves separators and disabled text as they
// are.
constexpr std::uint32_t kItemFill = 0xC0C0C0;
constexpr std::uint32_t kItemHighlightFill = 0x0000BF;
constexpr std::uint32_t kItemText = 0x000000;
constexpr std::uint32_t kItemHighlightText = 0xFFFFFF;
constexpr std::uint32_t kItemGrey = 0x808080;
constexpr std::uint32_t kItemWhite = 0xFFFFFF;

// Sizable and non-client; not selectable.
constexpr std::uint16_t kItemStatusAdded = GkThing::kSizable | GkThing::kNonClient;

// Where the text and the marks sit in the item.
constexpr int kItemTextLeft = 16;
constexpr int kItemTextTop = 1;
constexpr int kItemMarkLeft = 4;
// Measured back from the right edge, unlike the check and radio marks, which stand in the 16
// pixels left of the text.
constexpr int kItemArrowFromRight = 8;
// Beside the text: room for the marks in a popup menu, a small margin elsewhere.
constexpr int kItemMenuExtraWidth = 40;
constexpr int kItemPlainExtraWidth = 8;
constexpr int kItemExtraHeight = 2;
constexpr int kMenuSeparatorBottom = 6;
// The submenu's top lies this far above the item's top.
constexpr int kMenuSubmenuRaise = 4;

// Rectangles hold 16-bit coordinates while the arithmetic here is done in int. The cast narrows
// without a range check, so callers must pass values that fit.
std::int16_t itemCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// Signal n is bit n of the mask, so signal 9 gives 0x0200. The signal must be below 16 to fit the
// 16-bit mask.
std::uint16_t menuSignalBit(std::uint8_t signal)
{
    return static_cast<std::uint16_t>(1U << signal);
}

// The signals an item without a submenu reports.
std::uint16_t menuItemSignals(std::uint16_t style)
{
    // The first matching bit decides, so the radio bit wins over the check bit. A radio item
    // reports only its selection: with this mask Report drops the unselected signal that the other
    // members raise when the group changes.
    if ((style & GkMenuItemRecord::kRadioItem) != 0) {
        return menuSignalBit(GkPopupMenuItem::kSignalSelected);
    }
    if ((style & GkMenuItemRecord::kCheckItem) != 0) {
        return menuSignalBit(GkPopupMenuItem::kSignalChecked) | menuSignalBit(GkPopupMenuItem::kSignalUnchecked);
    }
    if ((style & GkMenuItemRecord::kEnabled) != 0) {
        return menuSignalBit(GkThing::kSignalPressed);
    }
    // An empty mask makes the constructor take the pointer status away, as for a plain line whose
    // record is not enabled.
    return 0;
}

// The type number guards the cast. Siblings of another type, and a null sibling, come back as
// null, which lets UnselectGroup step over them.
GkPopupMenuItem* siblingMenuItem(GkThing* thing)
{
    return thing != nullptr && thing->Type() == GkPopupMenuItem::kItemType ? static_cast<GkPopupMenuItem*>(thing)
                                                                           : nullptr;
}

} // namespace

GkPopupMenuItem::GkPopupMenuItem(const GkMenuItemRecord& record)
    : GkThing(GkRectangle(0, 0, 100, 18), record.id, record.style), GkTextHolder(record.style, kFontIndex)
{
    SetText(record.text);
    m_type = kItemType;
    m_status |= kItemStatusAdded;
    m_status &= static_cast<std::uint16_t>(~kSelectable);
    m_colours[0] = kItemFill;
    m_colours[1] = kItemHighlightFill;
    m_colours[2] = kItemText;
    m_colours[3] = kItemHighlightText;
    // The submenu's constructor builds its own items, so nested tables are built recursively here;
    // a table that led back to itself would never end. The early return skips the mask step, so a
    // missing enabled bit does not cost such an item its pointer status here.
    if (record.submenu != nullptr) {
        SetSubmenu(new GkPopupMenu(record.submenu, false));
        return;
    }
    m_signals = menuItemSignals(record.style);
    if (m_signals == 0) {
        m_status &= static_cast<std::uint16_t>(~kAcceptsPointer);
    }
}

GkPopupMenuItem::~GkPopupMenuItem()
{
    SetSubmenu(nullptr);
}

std::int16_t GkPopupMenuItem::Message(const GkMessage& message)
{
    switch (message.type) {
    // Highlight and submenu go with the item, so a menu shown again starts without a lit line or a
    // submenu left on the screen.
    case GkMessage::kHide:
        GkThing::Message(message);
        m_highlighted = false;
        CloseSubmenu();
        return 0;
    case GkMessage::kPointerDown:
        if (m_submenu == nullptr) {
            Activate();
        } else if (m_submenuOpen) {
            CloseSubmenu();
        } else {
            OpenSubmenu();
        }
        return 0;
    // Only a line without a submenu acts on the release. For the others the press has already
    // opened or closed the submenu, and the release must not undo that.
    case GkMessage::kPointerUp:
        if (m_submenu == nullptr) {
            Activate();
        }
        return 0;
    case GkMessage::kPointerEntered:
        m_highlighted = true;
        Redraw();
        // The item can also sit in another kind of parent, so the type is tested before the cast.
        // The other submenus close before this one opens, which keeps two of them from standing
        // side by side.
        if (m_parent != nullptr && m_parent->Type() == GkPopupMenu::kMenuType) {
            static_cast<GkPopupMenu*>(m_parent)->CloseOtherSubmenus(this);
        }
        if (m_submenu != nullptr && !m_submenuOpen) {
            OpenSubmenu();
        }
        return 0;
    case GkMessage::kPointerLeft:
        m_highlighted = false;
        // While the submenu is open the line keeps its lit look, although the flag is already
        // cleared. CloseSubmenu redraws it later, and then it appears unlit.
        if (!m_submenuOpen) {
            Redraw();
        }
        return 0;
    case GkMessage::kKeyDown:
        return 0;
    default:
        return GkThing::Message(message);
    }
}

void GkPopupMenuItem::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    const GkRectangle& r = m_rect;
    if (IsSeparator()) {
        // A grey line with a white one right below it looks engraved. For top 10 and bottom 16
        // they lie at 13 and 14.
        const int y = (r.top + r.bottom) / 2;
        DrawLine(r.left, itemCoordinate(y), r.right, itemCoordinate(y), GkDrawColor(kItemGrey, kItemGrey, 0), 1);
        DrawLine(r.left, itemCoordinate(y + 1), r.right, itemCoordinate(y + 1), GkDrawColor(kItemWhite, kItemWhite, 0),
                 1);
        EndDraw();
        return;
    }
    // A disabled item may carry the highlight flag but is never painted lit; its text stays grey
    // on the normal fill.
    const bool lit = IsEnabled() && m_highlighted;
    const std::uint32_t fill = lit ? m_colours[1] : m_colours[0];
    const std::uint32_t text = !IsEnabled() ? kItemGrey : lit ? m_colours[3] : m_colours[2];
    DrawRectangle(r, GkDrawColor(fill, fill, GkDrawColor::kFill), 0);
    if (GetText() != nullptr) {
        DrawTextAtPoint(GkPosition(itemCoordinate(r.left + kItemTextLeft), itemCoordinate(r.top + kItemTextTop)),
                        GetText(), GkDrawColor(text, fill, 0), GetFont(), -1);
    }
    // At most one mark is drawn: the submenu arrow goes before the check mark, and that before the
    // radio mark.
    const GkBitmap* mark = nullptr;
    int x = r.left + kItemMarkLeft;
    if (m_submenu != nullptr) {
        mark = GkSubmenuArrow();
        x = r.right - kItemArrowFromRight;
    } else if (IsChecked()) {
        mark = GkCheckMark();
    } else if (IsSelected()) {
        mark = GkRadioMark();
    }
    if (mark != nullptr) {
        // Centres the mark vertically: with Height() 18 and a mark 8 high it starts 5 pixels below
        // the top.
        const int y = r.top + (r.Height() - mark->height) / 2;
        DrawBitmap(GkPosition(itemCoordinate(x), itemCoordinate(y)), mark, false);
    }
    EndDraw();
}

GkThing* GkPopupMenuItem::Find(std::uint16_t id, bool recursive)
{
    if (GkThing* found = GkThing::Find(id, recursive); found != nullptr) {
        return found;
    }
    // The submenu is not a child of the item, so the base search does not reach it. The item's own
    // tree comes first and wins when an id occurs in both.
    return m_submenu != nullptr ? m_submenu->Find(id, recursive) : nullptr;
}

void GkPopupMenuItem::GetPreferredSize(GkRectangle& size, std::uint8_t parentType)
{
    // A text 60 wide and 14 high gives (0, 0, 100, 16) in a popup menu and (0, 0, 68, 16)
    // elsewhere.
    const int width = TextWidth(GetText(), GetFont(), -1);
    const int height = TextHeight(GetText(), GetFont());
    const int extra = parentType == GkPopupMenu::kMenuType ? kItemMenuExtraWidth : kItemPlainExtraWidth;
    size = GkRectangle(0, 0, itemCoordinate(width + extra),
                       itemCoordinate(IsSeparator() ? kMenuSeparatorBottom : height + kItemExtraHeight));
}

void GkPopupMenuItem::CloseSubmenu()
{
    if (!m_submenuOpen || m_submenu == nullptr) {
        return;
    }
    // Cleared before the removal, so a call that came back here during Remove would return at
    // once. The submenu itself is kept and can be opened again.
    m_submenuOpen = false;
    if (GkThing* holder = m_submenu->Parent(); holder != nullptr) {
        holder->Remove(m_submenu, true);
    }
    Redraw();
}

void GkPopupMenuItem::SetSelected(bool selected)
{
    // The others are cleared first, so their reports, where the mask lets them through, are queued
    // before this item's own. The recursion ends there, because unselecting does not touch the
    // group.
    if (selected) {
        UnselectGroup();
        m_style |= GkMenuItemRecord::kSelected;
    } else {
        m_style &= static_cast<std::uint16_t>(~GkMenuItemRecord::kSelected);
    }
    Report(selected ? kSignalSelected : kSignalUnselected);
}

void GkPopupMenuItem::SetChecked(bool checked)
{
    if (checked) {
        m_style |= GkMenuItemRecord::kChecked;
    } else {
        m_style &= static_cast<std::uint16_t>(~GkMenuItemRecord::kChecked);
    }
    // Reports even when the item already had the requested state.
    Report(checked ? kSignalChecked : kSignalUnchecked);
}

// Changes bits only: the new look appears at the next Draw, and the signal mask stays as built. A
// command item built disabled can still send its command once enabled, since Activate does not
// consult the mask for it.
void GkPopupMenuItem::SetEnabled(bool enabled)
{
    if (enabled) {
        m_style |= GkMenuItemRecord::kEnabled;
        m_status |= kAcceptsPointer;
    } else {
        m_style &= static_cast<std::uint16_t>(~GkMenuItemRecord::kEnabled);
        m_status &= static_cast<std::uint16_t>(~kAcceptsPointer);
    }
}

// The pointer is handed down through all nested submenus, so one call on the outer item is enough.
// With a null owner the items neither activate nor report.
void GkPopupMenuItem::SetOwner(GkThing* owner)
{
    m_owner = owner;
    if (m_submenu != nullptr) {
        m_submenu->SetOwner(owner);
    }
}

bool GkPopupMenuItem::IsSeparator() const
{
    return (m_style & GkMenuItemRecord::kSeparator) != 0;
}

bool GkPopupMenuItem::IsChecked() const
{
    return (m_style & GkMenuItemRecord::kChecked) != 0;
}

bool GkPopupMenuItem::IsSelected() const
{
    return (m_style & GkMenuItemRecord::kSelected) != 0;
}

bool GkPopupMenuItem::IsEnabled() const
{
    return (m_style & GkMenuItemRecord::kEnabled) != 0;
}

// The argument must not be the submenu already held, because the old one is deleted before the new
// one is stored.
void GkPopupMenuItem::SetSubmenu(GkPopupMenu* submenu)
{
    if (m_submenu != nullptr) {
        // See NOTE 1.
        GkPopupMenu* old = m_submenu;
        if (GkThing* holder = old->Parent(); holder != nullptr) {
            holder->Remove(old, true);
        }
        // The menu's destructor tells its opener that the submenu is gone; with the link cut
        // first, it does not call back into this item during the replacement.
        old->m_opener = nullptr;
        m_submenu = nullptr;
        m_submenuOpen = false;
        delete old;
    }
    m_submenu = submenu;
    if (submenu != nullptr) {
        submenu->m_opener = this;
        submenu->SetOwner(m_owner);
    }
}

GkPopupMenuItem* GkPopupMenuItem::FindSubmenuItem(const char* text)
{
    return m_submenu != nullptr ? m_submenu->FindItem(text) : nullptr;
}

void GkPopupMenuItem::OpenSubmenu()
{
    GkPresentationManager* manager = GetPresentationManager();
    if (m_submenu == nullptr || manager == nullptr) {
        return;
    }
    GkRectangle place = m_submenu->GetPreferredSize();
    place.MoveTo(m_rect.right, itemCoordinate(m_rect.top - kMenuSubmenuRaise));
    const GkRectangle& screen = manager->RealRect();
    // A submenu reaching the bottom is moved up to end one pixel above it: with the screen's
    // bottom at 479 and its own at 500 it shifts by -22, to 478.
    if (place.bottom >= screen.bottom) {
        place.Shift(0, itemCoordinate(screen.bottom - 1 - place.bottom));
    }
    // Moves it from the item's right side to its left: an item Width() of 100 and a submenu
    // Width() of 80 shift it by -181.
    if (place.right > screen.right) {
        place.Shift(itemCoordinate(-(m_rect.Width() + place.Width() + 1)), 0);
    }
    GkMessage resize(m_submenu, GkMessage::kResize);
    resize.rect = place;
    // Sent directly, not queued, so the submenu has its place before Add shows it.
    m_submenu->Message(resize);
    manager->Add(m_submenu, true);
    m_submenuOpen = true;
}

void GkPopupMenuItem::Activate()
{
    if (m_submenu != nullptr || m_owner == nullptr) {
        return;
    }
    if (GkPresentationManager* manager = GetPresentationManager(); manager != nullptr) {
        manager->MoveFocusTo(m_owner);
    }
    if ((m_style & GkMenuItemRecord::kCheckItem) != 0) {
        SetChecked(!IsChecked());
        return;
    }
    if ((m_style & GkMenuItemRecord::kRadioItem) != 0) {
        UnselectGroup();
        SetSelected(true);
        return;
    }
    GkMessageQueue* queue = GetMessageQueue();
    // An id of 0 marks a line that sends no command.
    if (m_id == 0 || queue == nullptr) {
        return;
    }
    // The command goes whatever the signal mask holds.
    GkMessage command(m_owner, static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * m_id + kSignalPressed));
    command.source = this;
    command.data = static_cast<std::int16_t>(m_id);
    queue->Push(command);
}

void GkPopupMenuItem::UnselectGroup()
{
    // Walks back to the separator before the item, or to the first sibling when there is none.
    GkThing* first = this;
    while (first->PreviousSibling() != nullptr) {
        const GkPopupMenuItem* item = siblingMenuItem(first);
        if (item != nullptr && item->IsSeparator()) {
            break;
        }
        first = first->PreviousSibling();
    }
    for (GkThing* member = first; member != nullptr; member = member->NextSibling()) {
        GkPopupMenuItem* item = siblingMenuItem(member);
        // The start may itself be the separator that opens the group, so it must not end the loop.
        // With the siblings A, separator, B, C, D and this item C, the walk starts at the
        // separator, clears B and D and leaves A alone.
        if (member != first && item != nullptr && item->IsSeparator()) {
            break;
        }
        if (item != nullptr && item != this) {
            item->SetSelected(false);
        }
    }
}

void GkPopupMenuItem::Report(std::uint8_t signal)
{
    GkMessageQueue* queue = GetMessageQueue();
    // See NOTE 2.
    if (m_id == 0 || (m_signals & menuSignalBit(signal)) == 0 || m_owner == nullptr || queue == nullptr) {
        return;
    }
    // Each id has 16 message numbers, one per signal: id 5 with signal 9 gives kSignalBase + 89.
    // The sum is cut to 16 bits, so ids are distinct only below 4096.
    GkMessage report(m_owner, static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * m_id + signal));
    report.source = this;
    report.data = static_cast<std::int16_t>(m_id);
    queue->Push(report);
}

void GkPopupMenuItem::Redraw()
{
    // A hidden item only keeps its new state, which shows when it is next drawn.
    if (!HasStatus(kVisible)) {
        return;
    }
    Invalidate(m_rect);
    Draw();
}

// NOTE 1: a submenu is deleted whether or not it is shown. One still shown is taken off the screen
// first: left behind on its own it would keep offering items whose opener, and maybe owner, are
// gone.
//
// NOTE 2: the reports of state changes go to the owner by target. An item without an owner reports
// nothing: a message without a target would be handed to whatever holds the input focus.
