#include "emulator/PFGWin32/COperatingItemList.h"

#include "emulator/PFGWin32/COperatingItemControl.h"

#include <algorithm>

namespace PFGWin32 {

void COperatingItemList::addControl(COperatingItemControl* control, bool visible)
{
    Entry entry{control->getItemId(), control, visible};
    auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.title < b.title; });
    const auto index = static_cast<std::size_t>(at - m_entries.begin());
    m_entries.insert(at, std::move(entry));
    if (m_anchor >= index && m_anchor + 1 < m_entries.size()) {
        ++m_anchor;
    }
}

void COperatingItemList::click(std::size_t index, Click kind)
{
    if (index >= m_entries.size()) {
        return;
    }
    switch (kind) {
    case Click::single:
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            m_entries[i].selected = i == index;
        }
        break;
    case Click::toggle:
        m_entries[index].selected = !m_entries[index].selected;
        break;
    case Click::range: {
        const std::size_t first = std::min(m_anchor, index);
        const std::size_t last = std::max(m_anchor, index);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            m_entries[i].selected = i >= first && i <= last;
        }
        return; // the anchor stays
    }
    }
    m_anchor = index;
}

void COperatingItemList::applySelection()
{
    for (Entry& entry : m_entries) {
        entry.control->setVisible(entry.selected);
    }
}

} // namespace PFGWin32
