/*
 * Picks a widget's style by walking from the widget up its parents until a bitmap base name
 * matches the table. A walk that reaches the root or a parent of another type leaves the widget as
 * it is.
 */
#include "ui/UIF/looks/CUIFVisualStyleKind.h"

#include "ui/UIF/looks/CUIFVisualStyle.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstring>
#include <string_view>

namespace UIF {

CUIFVisualStyleKind::CUIFVisualStyleKind(int kind) : m_kind(kind) {}

CUIFVisualStyleKind::~CUIFVisualStyleKind() = default;

bool CUIFVisualStyleKind::add(CUIFVisualStyle* style)
{
    if (style == nullptr || m_styles.count(style->getName()) != 0) {
        return false;
    }
    m_styles.emplace(style->getName(), style);
    return true;
}

void CUIFVisualStyleKind::apply(CUIFWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    const char* ownName = widget->getBitmapBaseName();
    if (ownName != nullptr && std::strcmp(ownName, "self") == 0) {
        return;
    }
    GkThing* current = widget;
    while (current != nullptr && current->Type() == CUIFWidget::kWidgetType) {
        const char* name = static_cast<CUIFWidget*>(current)->getBitmapBaseName();
        if (name != nullptr) {
            const auto found = m_styles.find(std::string_view(name));
            // A '_' style found on an ancestor is passed over and the walk goes on: for an unnamed
            // widget inside "_a" inside "b", with styles for both, "b" applies.
            if (found != m_styles.end() && (name[0] != '_' || current == widget)) {
                found->second->apply(widget);
                return;
            }
        }
        current = current->Parent();
    }
}

} // namespace UIF
