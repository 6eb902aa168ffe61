#include "gui_kit/core/GkDecoratedWindow.h"

namespace {

std::int16_t decoratedCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

GkDecoratedWindow::GkDecoratedWindow(const GkRectangle& rect, std::uint16_t style) : GkWindow(rect, style)
{
    m_type = kDecoratedWindowThing;
}

GkDecoratedWindow::GkDecoratedWindow(std::uint16_t style) : GkWindow(style)
{
    m_type = kDecoratedWindowThing;
}

std::int16_t GkDecoratedWindow::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kCurrent:
    case GkMessage::kNotCurrent:
        GkWindow::Message(message);
        if (m_titleBar != nullptr) {
            m_titleBar->Invalidate(m_titleBar->ClipRect());
            m_titleBar->Draw();
        }
        return 0;
    case GkMessage::kKeyUp:
        if (message.data == GkMessage::kKeyF1 && m_menuBar != nullptr) {
            GkMessage key(m_menuBar, GkMessage::kKeyDown);
            key.data = GkMessage::kKeyF1;
            m_menuBar->Message(key);
            return 0;
        }
        return GkWindow::Message(message);
    default:
        return GkWindow::Message(message);
    }
}

void GkDecoratedWindow::Add(GkThing* child, bool draw)
{
    GkThing** slot = nullptr;
    if (child->Type() == kTitleBarThing) {
        slot = &m_titleBar;
    } else if (child->Type() == kMenuBarThing) {
        slot = &m_menuBar;
    }
    if (slot != nullptr) {
        *slot = child;
        if (child->Parent() == nullptr) {
            m_client.top = decoratedCoordinate(m_client.top + child->RealRect().Height());
        }
    }
    GkWindow::Add(child, draw);
}

void GkDecoratedWindow::Remove(GkThing* child, bool draw)
{
    if ((child == m_titleBar || child == m_menuBar) && child->Parent() == this) {
        if (child == m_titleBar) {
            m_titleBar = nullptr;
        } else {
            m_menuBar = nullptr;
        }
        const GkRectangle& rect = child->RealRect();
        Invalidate(GkRectangle(rect.left, rect.top, rect.right, m_client.top));
        m_client.top = decoratedCoordinate(m_client.top - child->RealRect().Height());
    }
    GkThing::Remove(child, draw);
}

void GkDecoratedWindow::InitClient()
{
    GkWindow::InitClient();
    if (m_titleBar != nullptr) {
        m_client.top = decoratedCoordinate(m_client.top + m_titleBar->RealRect().Height());
    }
    if (m_menuBar != nullptr) {
        m_client.top = decoratedCoordinate(m_client.top + m_menuBar->RealRect().Height());
    }
}
