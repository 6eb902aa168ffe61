#include "ui/UICTalix0/CScreenLayout.h"

namespace UICTalix0 {

const char* screenWidgetClass(ScreenNodeKind kind)
{
    switch (kind) {
    case ScreenNodeKind::panel: return "CUIFPanel";
    case ScreenNodeKind::cardDeck: return "CUIFCardDeck";
    case ScreenNodeKind::actionButton: return "CUIFActionButton";
    case ScreenNodeKind::valueButton: return "CUIFValueButton";
    case ScreenNodeKind::list: return "CUIFList";
    case ScreenNodeKind::barGraph: return "CUIFBarGraph";
    case ScreenNodeKind::helpPanel: return "CUIFHTMLPanel";
    case ScreenNodeKind::component:
    case ScreenNodeKind::file: return "";
    }
    return "";
}

const CScreenPicture* CScreenLayout::findPicture(const std::string& name) const
{
    for (const auto& picture : m_pictures) {
        if (picture.name == name) {
            return &picture;
        }
    }
    return nullptr;
}

const CScreenNamedLook* CScreenLayout::findLook(const std::string& name) const
{
    for (const auto& look : m_namedLooks) {
        if (look.name == name) {
            return &look;
        }
    }
    return nullptr;
}

const CScreenComponent* CScreenLayout::findComponent(const std::string& name) const
{
    for (const auto& component : m_components) {
        if (component.name == name) {
            return &component;
        }
    }
    return nullptr;
}

std::int32_t CScreenLayout::findNode(const std::string& key) const
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].key == key) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t CScreenLayout::findName(const std::string& name) const
{
    for (const auto& entry : m_names) {
        if (entry.name == name) {
            return entry.node;
        }
    }
    return -1;
}

} // namespace UICTalix0
