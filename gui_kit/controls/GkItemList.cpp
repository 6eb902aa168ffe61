#include "gui_kit/controls/GkItemList.h"

#include "gui_kit/controls/GkScrollBar.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"

#include <vector>

namespace {

// A status bit every window carries; the list goes without it.
constexpr std::uint16_t kListWindowMark = 0x0400;
constexpr std::uint16_t kListSignals = 1U << GkItemList::kSignalSelected;
constexpr std::uint16_t kLastSignalType = 0x3FFF;

std::int16_t listCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

GkItemList::GkItemList(const GkRectangle& rect, std::uint16_t id, std::uint16_t style) : GkWindow(rect, style)
{
    m_type = kItemListThing;
    m_id = id;
    m_signals = kListSignals;
    m_status &= static_cast<std::uint16_t>(~(kKeepsFocus | kListWindowMark));
}

std::int16_t GkItemList::Message(const GkMessage& message)
{
    if (message.type >= GkMessage::kSignalBase && message.type <= kLastSignalType) {
        const int signal = (message.type - GkMessage::kSignalBase) % 16;
        if (signal != kSignalCurrent) {
            if (m_parent != nullptr) {
                m_parent->Message(message);
                return 0;
            }
            return GkWindow::Message(message);
        }
        // See NOTE 1.
        GkThing* child = m_firstChild;
        while (child != nullptr && child != message.source) {
            child = child->NextSibling();
        }
        if (child == nullptr) {
            child = Find(static_cast<std::uint16_t>((message.type - GkMessage::kSignalBase) / 16), false);
        }
        if (child != nullptr) {
            ChildMadeCurrent(child);
        }
        return 0;
    }
    switch (message.type) {
    case GkMessage::kShow:
        ArrangeItems();
        if (m_selected == nullptr) {
            SelectIndex(0);
        } else {
            ScrollSelectedIntoView(true);
            if (HasStatus(kCurrent) && !m_selected->HasStatus(kCurrent)) {
                FocusSelected();
            }
        }
        return GkWindow::Message(message);
    case GkMessage::kCurrent:
        GkThing::Message(message);
        if (m_selected != nullptr && !m_selected->HasStatus(kCurrent)) {
            GkThing* current = nullptr;
            for (GkThing* item = m_firstChild; item != nullptr && current == nullptr; item = item->NextSibling()) {
                if (IsItem(item) && item->HasStatus(kCurrent)) {
                    current = item;
                }
            }
            if (current != nullptr) {
                m_selected = current;
                m_reportPending = true;
            } else {
                FocusSelected();
            }
        }
        return 0;
    case GkMessage::kKeyDown:
        if (m_selected == nullptr) {
            return GkWindow::Message(message);
        }
        switch (message.data) {
        case GkMessage::kKeyPageUp:
            SelectPage(false);
            return 0;
        case GkMessage::kKeyPageDown:
            SelectPage(true);
            return 0;
        case GkMessage::kKeyArrowUp:
            SelectNeighbour(false);
            return 0;
        case GkMessage::kKeyArrowDown:
            SelectNeighbour(true);
            return 0;
        default:
            return GkWindow::Message(message);
        }
    default:
        return GkWindow::Message(message);
    }
}

void GkItemList::Add(GkThing* child, bool draw)
{
    if (!IsItem(child)) {
        GkWindow::Add(child, draw);
        return;
    }
    if (!HasStatus(kVisible)) {
        GkThing::Add(child, draw);
        return;
    }
    if (child->Parent() == this && child->HasStatus(kVisible)) {
        return;
    }
    GkThing::Add(child, false);
    ArrangeItems();
    UpdateScrollBars();
    if (draw) {
        Draw();
    }
}

void GkItemList::AddToEnd(GkThing* child, bool draw)
{
    if (!IsItem(child) || !HasStatus(kVisible)) {
        GkThing::AddToEnd(child, draw);
        return;
    }
    if (child->Parent() == this && child->HasStatus(kVisible)) {
        return;
    }
    GkThing::AddToEnd(child, false);
    ArrangeItems();
    UpdateScrollBars();
    if (draw) {
        Draw();
    }
}

void GkItemList::Remove(GkThing* child, bool draw)
{
    if (!IsItem(child)) {
        GkThing::Remove(child, draw);
        return;
    }
    if (child == m_selected) {
        m_selected = nullptr;
        m_reportPending = false;
    }
    if (!HasStatus(kVisible)) {
        GkThing::Remove(child, draw);
        return;
    }
    GkThing::Remove(child, false);
    ArrangeItems();
    UpdateScrollBars();
    if (draw) {
        Draw();
    }
}

void GkItemList::Insert(GkThing* child, std::int16_t position, bool select, bool draw)
{
    if (!IsItem(child)) {
        GkThing::AddToEnd(child, draw);
        return;
    }
    int count = 0;
    for (const GkThing* item = m_firstChild; item != nullptr; item = item->NextSibling()) {
        count += IsItem(item) ? 1 : 0;
    }
    if (position > count || position < 0) {
        if (position < 0) {
            Add(child, draw);
        } else {
            AddToEnd(child, draw);
        }
        if (select && HasStatus(kVisible)) {
            Select(child);
        }
        return;
    }
    const bool wasVisible = HasStatus(kVisible);
    GkThing* parent = m_parent;
    if (wasVisible && parent != nullptr) {
        parent->Remove(this, false);
    }
    std::vector<GkThing*> behind;
    int index = 0;
    for (GkThing* item = m_firstChild; item != nullptr;) {
        GkThing* next = item->NextSibling();
        if (IsItem(item)) {
            if (index >= position) {
                behind.push_back(item);
                GkThing::Remove(item, false);
            }
            ++index;
        }
        item = next;
    }
    GkThing::AddToEnd(child, false);
    for (GkThing* item : behind) {
        GkThing::AddToEnd(item, false);
    }
    if (!wasVisible) {
        return;
    }
    if (select) {
        Select(child);
    }
    if (parent != nullptr) {
        parent->Add(this, true);
    }
    ArrangeItems();
    UpdateScrollBars();
    if (draw) {
        Draw();
    }
}

GkThing* GkItemList::GetSelected() const
{
    return m_selected;
}

void GkItemList::SelectIndex(std::int16_t index)
{
    if (index < 0) {
        m_selected = nullptr;
        return;
    }
    int position = 0;
    for (GkThing* item = m_firstChild; item != nullptr; item = item->NextSibling()) {
        if (!IsItem(item)) {
            continue;
        }
        if (position == index) {
            m_selected = item;
            ShowSelection();
            return;
        }
        ++position;
    }
}

void GkItemList::Select(GkThing* thing)
{
    if (thing == nullptr || thing->Parent() != this) {
        m_selected = nullptr;
        return;
    }
    m_selected = thing;
    ShowSelection();
}

std::int16_t GkItemList::IndexOf(const GkThing* thing) const
{
    int position = 0;
    for (const GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        if (child == thing) {
            return listCoordinate(position);
        }
        ++position;
    }
    return -1;
}

std::int16_t GkItemList::SelectedIndex() const
{
    int position = 0;
    for (const GkThing* item = m_firstChild; item != nullptr; item = item->NextSibling()) {
        if (!IsItem(item)) {
            continue;
        }
        if (item == m_selected) {
            return listCoordinate(position);
        }
        ++position;
    }
    return -1;
}

void GkItemList::Clear()
{
    GkThing* item = m_firstChild;
    while (item != nullptr) {
        GkThing* next = item->NextSibling();
        if (IsItem(item)) {
            Remove(item, false);
            // Its queued messages and timers go with it.
            Destroy(item);
        }
        item = next;
    }
    UpdateScrollBars();
}

void GkItemList::ScrollSelectedIntoView(bool draw)
{
    if (m_selected == nullptr) {
        return;
    }
    const auto reloadBar = [this, draw]() {
        auto* bar = dynamic_cast<GkScrollBar*>(VerticalBar());
        if (bar == nullptr) {
            return;
        }
        bar->Reset();
        if (draw && bar->HasStatus(kVisible)) {
            Invalidate(bar->RealRect());
            bar->Draw();
        }
    };
    const GkRectangle item = m_selected->RealRect();
    if (item.top < m_client.top) {
        Scroll(0, listCoordinate(m_client.top - item.top), draw);
        reloadBar();
    } else if (item.bottom > m_client.bottom) {
        Scroll(0, listCoordinate(m_client.bottom - item.bottom), draw);
        reloadBar();
    }
}

void GkItemList::UpdateScrollBars()
{
    if ((ScrollMode() & (kVerticalBarWhenNeeded | kHorizontalBarWhenNeeded)) != 0 && CheckAutoScroll()) {
        // See NOTE 2.
        ArrangeItems();
        UpdateChildClips();
    }
    for (GkThing* thing : {VerticalBar(), HorizontalBar()}) {
        if (auto* bar = dynamic_cast<GkScrollBar*>(thing); bar != nullptr) {
            bar->Reset();
        }
    }
}

void GkItemList::ReportSelection()
{
    GkMessageQueue* queue = GetMessageQueue();
    if (queue == nullptr || m_parent == nullptr || m_selected == nullptr) {
        return;
    }
    GkMessage report(m_parent, static_cast<std::uint16_t>(GkMessage::kSignalBase + m_id * 16 + kSignalSelected));
    report.source = this;
    report.data = static_cast<std::int16_t>(m_selected->Id());
    queue->Push(report);
}

void GkItemList::ChildMadeCurrent(GkThing* child)
{
    const bool report = m_id != 0 && (m_signals & kListSignals) != 0;
    if (child != m_selected) {
        if (m_selected != nullptr && m_selected->HasStatus(kCurrent)) {
            m_selected->Message(GkMessage(m_selected, GkMessage::kNotCurrent));
        }
        m_selected = child;
        ScrollSelectedIntoView(true);
        if (report) {
            ReportSelection();
        }
        return;
    }
    if (m_reportPending) {
        m_reportPending = false;
        if (report) {
            ReportSelection();
        }
    }
}

void GkItemList::FocusSelected()
{
    if (GkPresentationManager* manager = GetPresentationManager(); manager != nullptr && m_selected != nullptr) {
        manager->MoveFocusTo(m_selected);
    }
}

void GkItemList::ShowSelection()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    ScrollSelectedIntoView(true);
    FocusSelected();
}

void GkItemList::SelectNeighbour(bool forward)
{
    const auto step = [forward](GkThing* thing) { return forward ? thing->NextSibling() : thing->PreviousSibling(); };
    GkThing* found = nullptr;
    for (GkThing* thing = step(m_selected); thing != nullptr && found == nullptr; thing = step(thing)) {
        found = IsItem(thing) ? thing : nullptr;
    }
    if (found == nullptr && (m_style & kWrapSelection) != 0) {
        GkThing* end = m_firstChild;
        if (!forward) {
            while (end != nullptr && end->NextSibling() != nullptr) {
                end = end->NextSibling();
            }
        }
        if (end != m_selected) {
            for (GkThing* thing = end; thing != nullptr && found == nullptr; thing = step(thing)) {
                found = IsItem(thing) ? thing : nullptr;
            }
        }
    }
    if (found != nullptr) {
        Select(found);
    } else if (!m_selected->HasStatus(kCurrent)) {
        FocusSelected();
    }
}

void GkItemList::SelectPage(bool forward)
{
    GkThing* reached = m_selected;
    int height = m_selected->RealRect().Height();
    for (GkThing* thing = forward ? m_selected->NextSibling() : m_selected->PreviousSibling(); thing != nullptr;
         thing = forward ? thing->NextSibling() : thing->PreviousSibling()) {
        if (!IsItem(thing)) {
            continue;
        }
        height += thing->RealRect().Height() + m_spacing;
        if (height >= m_client.Height()) {
            break;
        }
        reached = thing;
    }
    Select(reached);
}

// NOTE 1: the item that sent signal 1 is looked for among the children by address and only then
// by id; the sender is never read, as an item destroyed after queueing the signal is gone.
//
// NOTE 2: a bar that came or went changed the client width after the items were arranged for the
// old one; they are arranged again, so that they span the client area and a bar that went leaves
// no strip that nothing covers.
