#pragma once
// The kit's 32-bit screen shown in the desktop window. After each drawing pass the changed area
// goes to the window: a window that keeps its own display copy (the platform's) copies it straight
// from the drawing surface, once per frame; for any other window the screen keeps the display
// copy and shows the window that. The screen parent's area of what the window shows can be
// written to a PNG file (the stand-in of the desktop clipboard). The screen rectangle the window
// adapter gives is one row taller than the window's client area; that last row is never shown.
// Thread: UI thread. Created by the window adapter, which owns it.
#include "gui_kit/screen/L32Screen.h"

#include <string>

namespace UUIWin32 {

class IScreenWindow;

class CGkWinScreen32Bit : public L32Screen {
public:
    // The window is borrowed and may be null (nothing is shown). The whole screen is shown once.
    CGkWinScreen32Bit(const GkRectangle& screen, IScreenWindow* window);

    // Shows the invalid area, cut to the screen, in the window: copied into the window's display
    // copy, or into the screen's own which the window is then shown.
    void ShowInvalid() override;

    // Keeps the display level (the contrast in percent) and has the window show the whole screen
    // at it; the display copy and the PNG copies keep the pixels as drawn.
    void SetDisplayLevel(std::int32_t value) override;

    // The window lost what it showed: a window without a copy of its own is shown the screen's
    // display copy again (one that keeps its copy shows that again itself).
    void showAgain();

    // Writes the part of the rectangle that the window shows (cut to the screen, without the
    // screen's hidden last row) as a PNG file (red, green, blue), read from the display copy;
    // false when nothing is left of the rectangle or the file cannot be written.
    bool copyToFile(const GkRectangle& rect, const std::string& path);

    // The part of the rectangle that the window shows: cut to the screen, and one row shorter
    // when it reaches the screen's last row. Empty (width or height 0) when nothing is left.
    struct Area {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    Area shownArea(const GkRectangle& rect) const;

protected:
    // Not while the window keeps its own: the passes then go to it straight from the surface.
    bool KeepsDisplayCopy() const override;

private:
    // The window's own display copy, or none (no window, or one that keeps none).
    const std::uint32_t* windowCopy(std::int32_t& stride, std::int32_t& width, std::int32_t& height) const;
    // The screen's display copy takes the whole drawing surface again after passes that went to
    // a window keeping its own (that window has closed since).
    void catchUpDisplay();

    IScreenWindow* m_window;
    // The screen's display copy holds every pass shown.
    bool m_displayCurrent = true;
};

} // namespace UUIWin32
