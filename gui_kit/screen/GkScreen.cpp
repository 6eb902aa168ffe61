#include "gui_kit/screen/GkScreen.h"

GkScreen::GkScreen(const GkRectangle& screen) : m_width(screen.Width()), m_height(screen.Height()) {}

void GkScreen::Invalidate(const GkRectangle& rect)
{
    if (rect.IsEmpty()) {
        return;
    }
    if (m_invalidCount == 0) {
        m_invalid = rect;
    } else {
        m_invalid |= rect;
    }
    ++m_invalidCount;
}

bool GkScreen::InvalidOverlap(const GkRectangle& rect) const
{
    return m_invalidCount != 0 && m_invalid.Overlap(rect);
}
