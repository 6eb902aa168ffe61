/*
 * Hands a widget to the table registered for its widget kind, which then chooses the style by
 * name.
 */
#include "ui/UIF/looks/CUIFVisualStyleSet.h"

#include "ui/UIF/looks/CUIFVisualStyleKind.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UIF {

CUIFVisualStyleSet::CUIFVisualStyleSet() = default;

CUIFVisualStyleSet::CUIFVisualStyleSet(const char* name) : m_name(name != nullptr ? name : "") {}

CUIFVisualStyleSet::~CUIFVisualStyleSet() = default;

bool CUIFVisualStyleSet::add(CUIFVisualStyleKind* kindTable)
{
    // The kind is tested before emplace, because a failed emplace may already have wrapped the
    // table in a unique_ptr and deleted it, while the caller still keeps it.
    if (kindTable == nullptr || m_kinds.count(kindTable->getKind()) != 0) {
        return false;
    }
    m_kinds.emplace(kindTable->getKind(), kindTable);
    return true;
}

void CUIFVisualStyleSet::apply(CUIFWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    const auto found = m_kinds.find(widget->getWidgetKind());
    if (found != m_kinds.end()) {
        found->second->apply(widget);
    }
}

} // namespace UIF
