#include "ui/UUIWin32/CGkWinScreen32Bit.h"

#include "ui/UUIWin32/IScreenWindow.h"
#include "ui/UUIWin32/ScreenPng.h"

#include <algorithm>
#include <cstddef>

namespace UUIWin32 {

CGkWinScreen32Bit::CGkWinScreen32Bit(const GkRectangle& screen, IScreenWindow* window)
    : L32Screen(screen), m_window(window)
{
    // The window is shown the black screen that the base holds. The frame buffer and the display
    // copy are both black already, so the window takes it from the frame buffer and the display
    // copy stays untouched until something is drawn.
    const Area area =
        shownArea(GkRectangle(0, 0, static_cast<std::int16_t>(Width() - 1), static_cast<std::int16_t>(Height() - 1)));
    if (m_window != nullptr && area.width != 0 && SurfacePixels() != nullptr) {
        m_window->present(SurfacePixels(), Stride(), area.left, area.top, area.width, area.height);
    }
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

const std::uint32_t* CGkWinScreen32Bit::windowCopy(std::int32_t& stride, std::int32_t& width,
                                                   std::int32_t& height) const
{
    if (m_window == nullptr) {
        return nullptr;
    }
    const IScreenWindow::Kept kept = m_window->kept();
    stride = kept.stride;
    width = kept.width;
    height = kept.height;
    return kept.pixels;
}

bool CGkWinScreen32Bit::KeepsDisplayCopy() const
{
    std::int32_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    return windowCopy(stride, width, height) == nullptr;
}

void CGkWinScreen32Bit::catchUpDisplay()
{
    if (m_displayCurrent) {
        return;
    }
    m_displayCurrent = true;
    const GkRectangle invalid = InvalidRect();
    const std::int16_t count = InvalidCount();
    SetInvalid(GkRectangle(0, 0, static_cast<std::int16_t>(Width() - 1), static_cast<std::int16_t>(Height() - 1)), 1);
    L32Screen::ShowInvalid();
    SetInvalid(invalid, count);
}

void CGkWinScreen32Bit::ShowInvalid()
{
    if (InvalidCount() == 0 || SurfacePixels() == nullptr) {
        return;
    }
    std::int32_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const bool windowKeepsCopy = windowCopy(stride, width, height) != nullptr;
    if (windowKeepsCopy) {
        // One copy per frame: the window's, from the drawing surface (see NOTE 1).
        m_displayCurrent = false;
    } else {
        catchUpDisplay();
        L32Screen::ShowInvalid();
    }
    const Area area = shownArea(InvalidRect());
    if (m_window == nullptr || area.width == 0) {
        return;
    }
    m_window->present(windowKeepsCopy ? SurfacePixels() : DisplayPixels(), Stride(), area.left, area.top, area.width,
                      area.height);
}

void CGkWinScreen32Bit::SetDisplayLevel(std::int32_t value)
{
    L32Screen::SetDisplayLevel(value);
    if (m_window != nullptr) {
        m_window->setContrast(DisplayLevel());
    }
}

void CGkWinScreen32Bit::showAgain()
{
    std::int32_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (m_window == nullptr || DisplayPixels() == nullptr || windowCopy(stride, width, height) != nullptr) {
        return;
    }
    catchUpDisplay();
    const Area area =
        shownArea(GkRectangle(0, 0, static_cast<std::int16_t>(Width() - 1), static_cast<std::int16_t>(Height() - 1)));
    if (area.width != 0) {
        m_window->present(DisplayPixels(), Stride(), area.left, area.top, area.width, area.height);
    }
}

bool CGkWinScreen32Bit::copyToFile(const GkRectangle& rect, const std::string& path)
{
    Area area = shownArea(rect);
    if (area.width == 0 || DisplayPixels() == nullptr) {
        return false;
    }
    std::int32_t stride = Stride();
    std::int32_t width = Width();
    std::int32_t height = Height();
    const std::uint32_t* pixels = windowCopy(stride, width, height);
    if (pixels == nullptr) {
        catchUpDisplay();
        pixels = DisplayPixels();
        stride = Stride();
    } else {
        // The window's client area may be narrower than the screen's rounded width.
        area.width = std::min(area.width, width - area.left);
        area.height = std::min(area.height, height - area.top);
        if (area.width <= 0 || area.height <= 0) {
            return false;
        }
    }
    const std::uint32_t* first = pixels + static_cast<std::size_t>(area.top) * static_cast<std::size_t>(stride) +
                                 static_cast<std::size_t>(area.left);
    return writeScreenPng(path, first, area.width, area.height, stride);
}

} // namespace UUIWin32

// NOTE 1: one copy per frame. The platform's window keeps two display copies of its own, so that
// the UI thread writes one while the video thread uploads the other. Copying the changed area
// first into the screen's display copy and then into the window's would copy every frame twice;
// the window copies it straight from the drawing surface instead, at the end of the pass, when
// the surface holds exactly what the pass drew. What the window shows (the PNG copy) is then read
// from the window's copy. Should the window go (closed), the screen's display copy takes the
// whole surface once and is kept again from then on.
