#include "emulator/PFGWin32/CCascade.h"

namespace PFGWin32 {

Position CCascade::next(bool enlarged)
{
    const Position current = m_current;
    if (enlarged) {
        if (m_current.y != 0) {
            m_current.y += kEnlargedStep;
        }
    } else {
        m_current.y += kStep;
    }
    if (m_current.y >= m_screenHeight - kBottomMargin) {
        m_current.y = 0;
        m_current.x += kColumnWidth;
    }
    return current;
}

} // namespace PFGWin32
