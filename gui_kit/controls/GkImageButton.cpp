#include "gui_kit/controls/GkImageButton.h"

#include "gui_kit/screen/GkBitmap.h"

GkImageButton::GkImageButton(const GkRectangle& rect, const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style)
    : GkPushButton(rect, id, style), m_bitmap(bitmap)
{
    m_type = kImageButtonThing;
}

void GkImageButton::Draw()
{
    BeginDraw();
    GkPushButton::Draw();
    if (m_bitmap != nullptr) {
        const GkRectangle saved = m_clip;
        m_clip &= m_client;
        const GkPosition corner(static_cast<std::int16_t>(m_client.left + (m_client.Width() - m_bitmap->width) / 2),
                                static_cast<std::int16_t>(m_client.top + (m_client.Height() - m_bitmap->height) / 2));
        DrawBitmap(corner, m_bitmap, false);
        m_clip = saved;
    }
    if (m_firstChild != nullptr) {
        DrawChildren();
    }
    EndDraw();
}

void GkImageButton::SetBitmap(const GkBitmap* bitmap)
{
    m_bitmap = bitmap;
}
