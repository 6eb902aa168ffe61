#include "ui/UUIWin32/CGkWinScreen32Bit.h"

#include "ui/UUIWin32/IScreenWindow.h"
#include "ui/UUIWin32/ScreenPng.h"

#include <cstddef>

namespace UUIWin32 {

CGkWinScreen32Bit::CGkWinScreen32Bit(const GkRectangle& screen, IScreenWindow* window)
    : L32Screen(screen), m_window(window)
{
    // The base showed its black screen before this screen had a window to show it in.
    ShowAll();
}

CGkWinScreen32Bit::Area CGkWinScreen32Bit::shownArea(const GkRectangle& rect) const
{
    Area area;
    if (Width() <= 0 || Height() <= 0) {
        return area;
    }
    GkRectangle cut = rect;
    cut &= GkRectangle(0, 0, static_cast<std::int16_t>(Width() - 1), static_cast<std::int16_t>(Height() - 1));
    if (cut.IsEmpty()) {
        return area;
    }
    area.left = cut.left;
    area.top = cut.top;
    area.width = cut.Width();
    area.height = cut.Height();
    // The screen is one row taller than the window's client area: its last row is never shown.
    if (area.top + area.height == Height()) {
        --area.height;
    }
    if (area.height <= 0) {
        area = Area{};
    }
    return area;
}

void CGkWinScreen32Bit::ShowInvalid()
{
    if (InvalidCount() == 0 || DisplayPixels() == nullptr) {
        return;
    }
    L32Screen::ShowInvalid();
    const Area area = shownArea(InvalidRect());
    if (m_window == nullptr || area.width == 0) {
        return;
    }
    m_window->present(DisplayPixels(), Stride(), area.left, area.top, area.width, area.height);
}

bool CGkWinScreen32Bit::copyToFile(const GkRectangle& rect, const std::string& path) const
{
    const Area area = shownArea(rect);
    if (area.width == 0 || DisplayPixels() == nullptr) {
        return false;
    }
    const std::uint32_t* first = DisplayPixels() + static_cast<std::size_t>(area.top) * static_cast<std::size_t>(Stride()) +
                                 static_cast<std::size_t>(area.left);
    return writeScreenPng(path, first, area.width, area.height, Stride());
}

} // namespace UUIWin32
