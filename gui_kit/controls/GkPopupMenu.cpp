/*
 * Builds a menu of item children from a record table, lays them out, draws the frame and steers
 * the highlight by keyboard through the menu and its open submenus. Showing the menu arranges the
 * items, and becoming current highlights the first selectable one. The menu keeps no highlight of
 * its own: the state lives in the items, is looked up for each key and is changed by sending items
 * the same messages the pointer would cause. Losing the current state closes the submenus and
 * takes the menu out of its parent. A submenu and the item that opened it point at each other, and
 * the destructor clears the item's side.
 */
#include "gui_kit/controls/GkPopupMenu.h"

#include "gui_kit/controls/GkMenuItemRecord.h"
#include "gui_kit/controls/GkPopupMenuItem.h"
#include "gui_kit/core/GkPresentationManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kMenuWhite = 0xFFFFFF;
constexpr std::uint32_t kMenuShadow = 0x808080;
constexpr std::uint32_t kMenuBlack = 0x000000;
// Front layer, non-client, movable and sizable.
constexpr std::uint16_t kMenuStatus =
    GkThing::kFrontLayer | GkThing::kNonClient | GkThing::kMovable | GkThing::kSizable;
// Frame around the items and what the preferred size adds to them.
constexpr std::int16_t kMenuBorder = 2;
// Covers the border on both sides with some room to spare; it must not fall below twice
// kMenuBorder, or the items no longer fit.
constexpr std::int16_t kMenuExtra = 6;

std::int16_t menuCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// The thing as a menu item; null for any other kind of child.
GkPopupMenuItem* asMenuItem(GkThing* thing)
{
    // The cast rests on the type value alone, so no other class may use kItemType.
    return thing != nullptr && thing->Type() == GkPopupMenuItem::kItemType ? static_cast<GkPopupMenuItem*>(thing)
                                                                           : nullptr;
}

bool isSelectableMenuItem(const GkPopupMenuItem* item)
{
    return !item->IsSeparator() && item->IsEnabled();
}

// The first selectable item from `from` on, walking forward or backward; null when none.
GkPopupMenuItem* selectableMenuItemFrom(GkThing* from, bool forward)
{
    // The starting thing is tested too, and the walk ends at the end of the list without wrapping;
    // a caller that wants to wrap chooses another start.
    for (GkThing* member = from; member != nullptr;
         member = forward ? member->NextSibling() : member->PreviousSibling()) {
        GkPopupMenuItem* item = asMenuItem(member);
        if (item != nullptr && isSelectableMenuItem(item)) {
            return item;
        }
    }
    return nullptr;
}

GkMessage menuMessageTo(GkThing* target, std::uint16_t type)
{
    return GkMessage(target, type);
}

} // namespace

// The rectangle is a placeholder; the real one must be set before the menu is shown, because the
// items are placed from it. Null records give an empty menu.
GkPopupMenu::GkPopupMenu(const GkMenuItemRecord* records, bool focus)
    : GkThing(GkRectangle(0, 0, 100, 20), 0, kFrameNone)
{
    m_client.Deflate(kMenuBorder);
    m_type = kMenuType;
    m_colours[0] = kMenuGrey;
    m_status |= kMenuStatus;
    if (!focus) {
        m_status &= static_cast<std::uint16_t>(~kSelectable);
    }
    if (records == nullptr) {
        return;
    }
    // Only the end record stops the loop. A separator with id 0 does not end the table, since its
    // style is not 0.
    for (const GkMenuItemRecord* record = records; !record->IsEnd(); ++record) {
        Add(new GkPopupMenuItem(*record), false);
    }
}

GkPopupMenu::~GkPopupMenu()
{
    // See NOTE 1.
    if (m_opener != nullptr) {
        // The opener must still exist at this point, so an item that goes away first has to be
        // unlinked from its submenu.
        m_opener->m_submenu = nullptr;
        m_opener->m_submenuOpen = false;
    }
}

std::int16_t GkPopupMenu::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kShow:
        // Done before the base shows the menu, so that the items already have their places when
        // they are first drawn.
        LayoutItems();
        return GkThing::Message(message);
    case GkMessage::kCurrent:
        GkThing::Message(message);
        // With no selectable item nothing is highlighted, and HandleKey then ignores every key.
        if (GkPopupMenuItem* first = selectableMenuItemFrom(m_firstChild, true); first != nullptr) {
            first->Message(menuMessageTo(first, GkMessage::kPointerEntered));
        }
        return 0;
    case GkMessage::kNotCurrent:
        GkThing::Message(message);
        for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
            if (GkPopupMenuItem* item = asMenuItem(child); item != nullptr) {
                item->CloseSubmenu();
            }
        }
        // Tested after the base and the submenus have run; a menu already without a parent has
        // nothing left to leave.
        if (m_parent != nullptr) {
            m_parent->Remove(this, true);
        }
        return 0;
    case GkMessage::kKeyDown:
        HandleKey(message.data);
        return 0;
    default:
        return GkThing::Message(message);
    }
}

void GkPopupMenu::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    DrawRectangle(m_rect, GkDrawColor(m_colours[0], m_colours[0], GkDrawColor::kFill), 0);
    const int l = m_rect.left;
    const int t = m_rect.top;
    const int r = m_rect.right;
    const int b = m_rect.bottom;
    const auto line = [this](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(menuCoordinate(x1), menuCoordinate(y1), menuCoordinate(x2), menuCoordinate(y2),
                 GkDrawColor(colour, colour, 0), 1);
    };
    // Later lines cover the ends of earlier ones at the corners, so the order matters: the shadow
    // is drawn over the white, and black comes last along the right and bottom edges.
    line(kMenuWhite, l + 1, t + 1, l + 1, b);
    line(kMenuWhite, l + 1, t + 1, r - 1, t + 1);
    line(kMenuShadow, l + 1, b - 1, r - 1, b - 1);
    line(kMenuShadow, r - 1, t + 1, r - 1, b - 1);
    line(kMenuBlack, l, b, r, b);
    line(kMenuBlack, r, t, r, b);
    DrawChildren();
    EndDraw();
}

void GkPopupMenu::HandleKey(std::int16_t key)
{
    // The item may sit in an open submenu, so one menu handles the keys for the whole open chain,
    // and Up and Down move among that item's siblings.
    GkPopupMenuItem* highlighted = FindHighlightedItem();
    if (highlighted == nullptr) {
        return;
    }
    switch (key) {
    case kKeyUp:
        MoveHighlight(highlighted, PreviousSelectableItem(highlighted));
        return;
    case kKeyDown:
        MoveHighlight(highlighted, NextSelectableItem(highlighted));
        return;
    case kKeyLeft:
        // An item of this menu itself has no parent item, and the key does nothing. Otherwise the
        // opening item is entered and pressed as if by the pointer.
        if (GkPopupMenuItem* parentItem = FindParentItem(highlighted); parentItem != nullptr) {
            highlighted->Message(menuMessageTo(highlighted, GkMessage::kPointerLeft));
            parentItem->Message(menuMessageTo(parentItem, GkMessage::kPointerEntered));
            parentItem->Message(menuMessageTo(parentItem, GkMessage::kPointerDown));
        }
        return;
    case kKeyRight:
        // Only a submenu that is already open can be entered; the key does not open one.
        if (highlighted->IsSubmenuOpen()) {
            EnterSubmenu(highlighted);
        }
        return;
    case kKeyEnter:
        highlighted->Message(menuMessageTo(highlighted, GkMessage::kPointerDown));
        return;
    case kKeyEscape: {
        // The menu leaves its parent first and the focus moves afterwards. The highlighted item is
        // still read after Remove, so this relies on Remove not destroying the menu.
        highlighted->Message(menuMessageTo(highlighted, GkMessage::kPointerLeft));
        if (m_parent != nullptr) {
            m_parent->Remove(this, true);
        }
        GkPresentationManager* manager = GetPresentationManager();
        if (highlighted->Owner() != nullptr && manager != nullptr) {
            manager->MoveFocusTo(highlighted->Owner());
        }
        return;
    }
    default:
        return;
    }
}

GkRectangle GkPopupMenu::GetPreferredSize()
{
    int widest = 0;
    int height = 0;
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        if (GkPopupMenuItem* item = asMenuItem(child); item != nullptr) {
            GkRectangle size(0, 0, 0, 0);
            item->GetPreferredSize(size, kMenuType);
            widest = std::max<int>(widest, size.right);
            // The bottom is the item's last row counted from 0, hence the added 1. Two items with
            // bottom 15 give 32, and the menu's bottom becomes 38; LayoutItems puts them at rows 2
            // to 17 and 18 to 33. An empty menu gives 6 by 6.
            height += size.bottom + 1;
        }
    }
    return GkRectangle(0, 0, menuCoordinate(widest + kMenuExtra), menuCoordinate(height + kMenuExtra));
}

GkPopupMenuItem* GkPopupMenu::FindItem(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    // The search goes depth first: an item is compared before its submenu is searched, and that
    // before the next sibling, so the first of several equal texts wins. The comparison is exact,
    // case included. An item without text is passed over together with its submenu.
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        GkPopupMenuItem* item = asMenuItem(child);
        if (item == nullptr || item->GetText() == nullptr) {
            continue;
        }
        if (std::strcmp(item->GetText(), text) == 0) {
            return item;
        }
        if (GkPopupMenuItem* found = item->FindSubmenuItem(text); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

void GkPopupMenu::SetOwner(GkThing* owner)
{
    // The menu does not store the owner; Escape reads it from the highlighted item. Items added
    // later need another call.
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        if (GkPopupMenuItem* item = asMenuItem(child); item != nullptr) {
            item->SetOwner(owner);
        }
    }
}

void GkPopupMenu::LayoutItems()
{
    int top = m_rect.top + kMenuBorder;
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        GkPopupMenuItem* item = asMenuItem(child);
        if (item == nullptr) {
            continue;
        }
        GkRectangle size(0, 0, 0, 0);
        item->GetPreferredSize(size, kMenuType);
        GkMessage resize(item, GkMessage::kResize);
        resize.rect = GkRectangle(menuCoordinate(m_rect.left + kMenuBorder), menuCoordinate(top),
                                  menuCoordinate(m_rect.right - kMenuBorder), menuCoordinate(top + size.bottom));
        item->Message(resize);
        // Items follow each other without a free row, matching the height counted by
        // GetPreferredSize.
        top = resize.rect.bottom + 1;
    }
}

// Keeps the given item as it is; with null every item is unhighlighted and closed.
void GkPopupMenu::CloseOtherSubmenus(GkPopupMenuItem* item)
{
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        GkPopupMenuItem* other = asMenuItem(child);
        if (other == nullptr || other == item) {
            continue;
        }
        // Unhighlighted first, so that closing the submenu draws it once in its plain look.
        if (other->IsHighlighted()) {
            other->Message(menuMessageTo(other, GkMessage::kPointerLeft));
        }
        other->CloseSubmenu();
    }
}

GkPopupMenuItem* GkPopupMenu::FindHighlightedItem()
{
    GkThing* member = m_firstChild;
    while (member != nullptr) {
        GkPopupMenuItem* item = asMenuItem(member);
        if (item != nullptr) {
            // An item is tested before its submenu, so a highlighted item with an open submenu is
            // found itself, which is what lets the Right key enter that submenu. Once the walk
            // goes down it does not come back to the later siblings.
            if (item->IsHighlighted()) {
                return item;
            }
            if (item->IsSubmenuOpen() && item->Submenu() != nullptr) {
                member = item->Submenu()->FirstChild();
                continue;
            }
        }
        member = member->NextSibling();
    }
    return nullptr;
}

GkPopupMenuItem* GkPopupMenu::PreviousSelectableItem(GkPopupMenuItem* item)
{
    GkThing* start = item->PreviousSibling();
    // From the first child the search starts at the last sibling. A lone selectable item finds
    // itself.
    if (start == nullptr) {
        start = item;
        while (start->NextSibling() != nullptr) {
            start = start->NextSibling();
        }
    }
    return selectableMenuItemFrom(start, false);
}

GkPopupMenuItem* GkPopupMenu::NextSelectableItem(GkPopupMenuItem* item)
{
    GkThing* start = item->NextSibling();
    if (start == nullptr) {
        // After the last child the search starts again at the first; without a parent it starts at
        // the item itself.
        start = item->Parent() != nullptr ? item->Parent()->FirstChild() : item;
    }
    return selectableMenuItemFrom(start, true);
}

// A shown submenu hangs in the presentation manager's tree, so climbing its parents does not lead
// to the opening item. The search therefore goes down through the open submenus until one is the
// item's parent; for an item of this menu itself the result is null.
GkPopupMenuItem* GkPopupMenu::FindParentItem(const GkPopupMenuItem* item)
{
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        GkPopupMenuItem* candidate = asMenuItem(child);
        if (candidate == nullptr || !candidate->IsSubmenuOpen() || candidate->Submenu() == nullptr) {
            continue;
        }
        if (item->Parent() == candidate->Submenu()) {
            return candidate;
        }
        if (GkPopupMenuItem* deeper = candidate->Submenu()->FindParentItem(item); deeper != nullptr) {
            return deeper;
        }
    }
    return nullptr;
}

void GkPopupMenu::EnterSubmenu(GkPopupMenuItem* item)
{
    GkPopupMenuItem* target = asMenuItem(item->Submenu() != nullptr ? item->Submenu()->FirstChild() : nullptr);
    if (target == nullptr) {
        return;
    }
    // When the first item's own submenu is open as well, the highlight goes one level further, to
    // the first selectable item there.
    if (target->IsSubmenuOpen() && target->Submenu() != nullptr) {
        if (GkPopupMenuItem* deeper = selectableMenuItemFrom(target->Submenu()->FirstChild(), true);
            deeper != nullptr) {
            target = deeper;
        }
    }
    MoveHighlight(item, target);
}

void GkPopupMenu::MoveHighlight(GkPopupMenuItem* from, GkPopupMenuItem* to)
{
    // Without a target the old item keeps its highlight, so the keys still have an item to act on.
    if (to == nullptr) {
        return;
    }
    // Left goes before entered, so that two items are not highlighted at once and an item moved
    // onto itself ends highlighted.
    from->Message(menuMessageTo(from, GkMessage::kPointerLeft));
    to->Message(menuMessageTo(to, GkMessage::kPointerEntered));
}

// NOTE 1: a submenu that is shown belongs to the presentation manager's tree as well, which deletes
// it with its other children when the kit ends. The item that opened it is told, so that it does
// not delete the submenu a second time nor close one that is gone.
