#pragma once
// A popup menu: a framed column of menu items built from a static table of item records, shown as
// a top-level thing of the presentation manager in front of the windows. Items send their
// commands and state changes to the menu's owner; while the menu holds the input focus the arrow
// keys move the highlight through it and its open submenus, Enter carries the highlighted item
// out and Escape closes the menu.
// Thread: UI thread only. The menu owns its items, and each item the submenu built for it; the
// opener owns the menu and shows it with a resize message and GkPresentationManager::Add.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkPopupMenuItem;
struct GkMenuItemRecord;

class GkPopupMenu : public GkThing {
public:
    static constexpr std::uint8_t kMenuType = 3;
    // Fill, colour slot 0.
    static constexpr std::uint32_t kMenuGrey = 0xC0C0C0;

    // Key codes HandleKey acts on.
    static constexpr std::int16_t kKeyEnter = 13;
    static constexpr std::int16_t kKeyEscape = 27;
    static constexpr std::int16_t kKeyUp = GkMessage::kKeyArrowUp;
    static constexpr std::int16_t kKeyDown = GkMessage::kKeyArrowDown;
    static constexpr std::int16_t kKeyLeft = GkMessage::kKeyArrowLeft;
    static constexpr std::int16_t kKeyRight = GkMessage::kKeyArrowRight;

    // One item per record up to the end record; a null table builds an empty menu. Each item is
    // added at the head of the child list, so the menu shows the records from the last to the
    // first. Without `focus` the menu is not selectable: it never becomes current nor takes the
    // input focus (submenus and the title bar's system menu are built so).
    GkPopupMenu(const GkMenuItemRecord* records, bool focus);
    // Tells the item that opened it that its submenu is gone.
    ~GkPopupMenu() override;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    // Up, Down, Left, Right, Enter and Escape move the highlight, carry out the highlighted item
    // or close the menu; other keys do nothing, and so does every key while no item is
    // highlighted.
    virtual void HandleKey(std::int16_t key);

    // (0, 0, widest item + 6, sum of the item heights + 6), each item one pixel higher than its
    // preferred bottom.
    GkRectangle GetPreferredSize();
    // The first item in child order whose text equals `text`, else the first match in the submenu
    // of an item passed on the way; items without text are skipped. Null when none matches.
    GkPopupMenuItem* FindItem(const char* text);
    // Every item, and through them their submenus, reports to the owner.
    void SetOwner(GkThing* owner);
    // Stacks the items from the top, each as wide as the client area and as high as it prefers.
    void LayoutItems();
    // The other items lose their highlight and close their submenus.
    void CloseOtherSubmenus(GkPopupMenuItem* item);
    // The highlighted item, searched through the open submenus; null when none.
    GkPopupMenuItem* FindHighlightedItem();

    // The item whose submenu this menu is; null for a menu that no item opens.
    GkPopupMenuItem* Opener() const { return m_opener; }

private:
    friend class GkPopupMenuItem;

    // The selectable item before (after) the item, wrapping only from the first (last) one.
    static GkPopupMenuItem* PreviousSelectableItem(GkPopupMenuItem* item);
    static GkPopupMenuItem* NextSelectableItem(GkPopupMenuItem* item);
    // The item whose open submenu, here or deeper, holds `item`.
    GkPopupMenuItem* FindParentItem(const GkPopupMenuItem* item);
    // The highlight moves from the item into its open submenu.
    static void EnterSubmenu(GkPopupMenuItem* item);
    // The highlight moves from one item to another.
    static void MoveHighlight(GkPopupMenuItem* from, GkPopupMenuItem* to);

    GkPopupMenuItem* m_opener = nullptr;
};
