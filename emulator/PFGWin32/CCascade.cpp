/*
 * Hands out the current window position and prepares the next one, so each result depends on the
 * calls before it.
 */
#include "emulator/PFGWin32/CCascade.h"

namespace PFGWin32 {

Position CCascade::next(bool enlarged)
{
    const Position current = m_current;
    if (enlarged) {
        if (m_current.y != m_layer * kEnlargedStep) {
            m_current.y += kEnlargedStep;
        }
    } else {
        m_current.y += kStep;
    }
    // With a screen height of 200 the limit is 120: y runs 0, 50, 100, and 150 starts a new
    // column.
    if (m_current.y >= m_screenHeight - kBottomMargin) {
        m_current.y = m_layer * kEnlargedStep;
        m_current.x += kColumnWidth;
        // With width 400 the columns stand at x 0 and 150; 300 + 150 exceeds 400, so layer 1
        // starts at (25, 25).
        if (m_width > 0 && m_current.x + kColumnWidth > m_width) {
            ++m_layer;
            m_current.x = m_layer * kEnlargedStep;
            m_current.y = m_layer * kEnlargedStep;
        }
    }
    return current;
}

} // namespace PFGWin32
