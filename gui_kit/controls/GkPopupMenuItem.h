#pragma once
// One line of a popup menu: a command, a check item, a radio item or a separator, built from its
// item record, with an optional submenu that opens beside it. A tap, or Enter while it is
// highlighted, carries it out: a command goes to the owner as the item's signal 8, check and
// radio items change their state and report it. The highlight follows the pointer-entered and
// pointer-left messages.
// Thread: UI thread only. The item owns its submenu; the owner is borrowed and must outlive the
// item or be replaced first.
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkPopupMenu;
struct GkMenuItemRecord;

class GkPopupMenuItem : public GkThing, public GkTextHolder {
public:
    static constexpr std::uint8_t kItemType = 10;
    static constexpr int kFontIndex = 2;
    // The state reports to the owner.
    static constexpr std::uint8_t kSignalChecked = 9;
    static constexpr std::uint8_t kSignalUnchecked = 10;
    static constexpr std::uint8_t kSignalSelected = 11;
    static constexpr std::uint8_t kSignalUnselected = 12;

    // Id and style from the record; the holder keeps its own copy of the text unless the style is
    // 0. A record with a submenu table builds the submenu (not selectable) at once.
    explicit GkPopupMenuItem(const GkMenuItemRecord& record);
    // Closes and deletes the submenu.
    ~GkPopupMenuItem() override;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    // Searches the children, then the submenu.
    GkThing* Find(std::uint16_t id, bool recursive) override;

    // (0, 0, text width + 40 in a popup menu (parent type 3) and + 8 elsewhere, text height + 2);
    // a separator's bottom is 6.
    virtual void GetPreferredSize(GkRectangle& size, std::uint8_t parentType);
    // An open submenu leaves the screen and the item is redrawn.
    virtual void CloseSubmenu();
    // Selecting unselects the rest of the radio group first; reports 11 or 12.
    virtual void SetSelected(bool selected);
    // Reports 9 or 10.
    virtual void SetChecked(bool checked);
    // The enabled style bit and the pointer status together.
    virtual void SetEnabled(bool enabled);
    // Passed on to the submenu's items.
    virtual void SetOwner(GkThing* owner);
    virtual bool IsSeparator() const;
    virtual bool IsChecked() const;
    virtual bool IsSelected() const;

    // Deletes the old submenu, takes the new one (may be null) and gives it the owner.
    void SetSubmenu(GkPopupMenu* submenu);
    // GkPopupMenu::FindItem on the submenu; null without one.
    GkPopupMenuItem* FindSubmenuItem(const char* text);

    GkPopupMenu* Submenu() const { return m_submenu; }
    GkThing* Owner() const { return m_owner; }
    bool IsSubmenuOpen() const { return m_submenuOpen; }
    bool IsHighlighted() const { return m_highlighted; }
    bool IsEnabled() const;

private:
    friend class GkPopupMenu;

    // Beside the item, or on its left when it would leave the screen at the right; moved up when
    // it would reach the screen's bottom.
    void OpenSubmenu();
    // Only an item without a submenu that has an owner: the focus moves to the owner, then a check
    // item toggles, a radio item is selected, and a command with an id is queued to the owner.
    void Activate();
    // The other members of the radio group (the run from the separator before the item up to the
    // next separator) are unselected.
    void UnselectGroup();
    // The owner gets the signal when the item has an id and its mask holds the signal.
    void Report(std::uint8_t signal);
    // The item is drawn again when shown.
    void Redraw();

    GkPopupMenu* m_submenu = nullptr;
    GkThing* m_owner = nullptr;
    bool m_submenuOpen = false;
    bool m_highlighted = false;
};
