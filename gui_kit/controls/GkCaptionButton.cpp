#include "gui_kit/controls/GkCaptionButton.h"

namespace {

constexpr std::uint32_t kCaptionDisabledText = 0x808080;

} // namespace

GkCaptionButton::GkCaptionButton(const GkRectangle& rect, const char* text, std::uint16_t id, std::uint16_t style)
    : GkPushButton(rect, id, style), GkTextHolder(text, style & kOwnText, kCaptionFontIndex)
{
    m_type = kCaptionButtonThing;
}

void GkCaptionButton::Draw()
{
    BeginDraw();
    GkPushButton::Draw();
    const char* text = GetText();
    if (text != nullptr) {
        const std::uint32_t colour = (m_style & kEnabled) != 0 ? m_colours[2] : kCaptionDisabledText;
        const std::int16_t width = TextWidth(text, m_font, -1);
        const std::int16_t height = TextHeight(text, m_font);
        int x = m_client.left + (m_client.Width() - width) / 2;
        if ((m_style & kAlignLeft) != 0) {
            x = m_client.left + 1;
        } else if ((m_style & kAlignRight) != 0) {
            x = m_client.right - 1 - width;
        }
        const int y = height > m_client.Height() ? m_client.top : m_client.top + (m_client.Height() - height) / 2;
        DrawTextAtPoint(GkPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), text,
                        GkDrawColor(colour, m_colours[0], 0), m_font, -1);
    }
    if (m_firstChild != nullptr) {
        DrawChildren();
    }
    EndDraw();
}

void GkCaptionButton::SetText(const char* text)
{
    GkTextHolder::SetText(text);
    if (HasStatus(kVisible)) {
        InvalidateClient();
    }
}
