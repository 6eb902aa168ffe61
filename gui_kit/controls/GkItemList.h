#pragma once
// A window whose ordinary children are items laid out one after another, one of which is the
// selected item. The selection follows the input focus and the arrow and page keys; an item that
// is made current by the user is reported to the parent as signal 13, with the item's id as data
// word. Non-client children (the window's scroll bars) are never items. The arrangement of the
// items is left to the subclass.
// Thread: UI thread. The list owns its items (children).
#include "gui_kit/core/GkWindow.h"

#include <cstdint>

class GkItemList : public GkWindow {
public:
    static constexpr std::uint8_t kItemListThing = 161;
    // Style bit: the selection wraps from the last item to the first and back.
    static constexpr std::uint16_t kWrapSelection = 0x2000;
    static constexpr std::uint8_t kSignalSelected = 13;

    GkItemList(const GkRectangle& rect, std::uint16_t id, std::uint16_t style);
    ~GkItemList() override = default;

    std::int16_t Message(const GkMessage& message) override;
    // Items are arranged again when the list is visible; non-client children are added as by
    // the window.
    void Add(GkThing* child, bool draw) override;
    void AddToEnd(GkThing* child, bool draw) override;
    // Removing the selected item clears the selection.
    void Remove(GkThing* child, bool draw) override;

    // Puts the child at the position among the items: a negative one in front, one beyond the
    // item count at the end.
    virtual void Insert(GkThing* child, std::int16_t position, bool select, bool draw);
    virtual GkThing* GetSelected() const;
    // A negative index clears the selection; one beyond the last item changes nothing.
    virtual void SelectIndex(std::int16_t index);
    // A thing that is not a child (or none) clears the selection.
    virtual void Select(GkThing* thing);
    // The position among all children, non-client ones counted; -1 for a thing that is not one.
    virtual std::int16_t IndexOf(const GkThing* thing) const;
    // The position of the selection among the items; -1 without one.
    virtual std::int16_t SelectedIndex() const;
    // Removes and destroys every item.
    virtual void Clear();
    virtual void ArrangeItems() = 0;

    std::int16_t ItemSpacing() const { return m_spacing; }
    // Takes effect at the next arrangement.
    void SetItemSpacing(std::int16_t spacing) { m_spacing = spacing; }

protected:
    static bool IsItem(const GkThing* child) { return !child->HasStatus(kNonClient); }
    // Scrolls the content so that the selected item lies inside the client area.
    void ScrollSelectedIntoView(bool draw);

private:
    // The window's automatic bars after the items moved, and the bars' ranges reloaded.
    void UpdateScrollBars();
    // Queues signal 13 for the parent with the selected item's id as data word.
    void ReportSelection();
    void SelectNeighbour(bool forward);
    void SelectPage(bool forward);
    void ChildMadeCurrent(GkThing* child);
    void FocusSelected();
    // Shows the selection (scrolled into view, input focus) when the list is visible.
    void ShowSelection();

    GkThing* m_selected = nullptr;
    // The next item starts this many pixels after the previous item's last row.
    std::int16_t m_spacing = 1;
    bool m_reportPending = false;
};
