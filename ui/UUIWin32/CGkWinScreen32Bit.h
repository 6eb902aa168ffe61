#pragma once
// The kit's 32-bit screen shown in the desktop window. After each drawing pass the changed area
// goes into the display copy and from there to the window; the screen parent's area can be written
// to a PNG file (the stand-in of the desktop clipboard). The screen rectangle the window adapter
// gives is one row taller than the window's client area; that last row is never shown.
// Thread: UI thread. Created by the window adapter, which owns it.
#include "gui_kit/screen/L32Screen.h"

#include <string>

namespace UUIWin32 {

class IScreenWindow;

class CGkWinScreen32Bit : public L32Screen {
public:
    // The window is borrowed and may be null (nothing is shown). The whole screen is shown once.
    CGkWinScreen32Bit(const GkRectangle& screen, IScreenWindow* window);

    // Copies the invalid area, cut to the screen, into the display copy and shows it in the window.
    void ShowInvalid() override;

    // Writes the display copy's part of the rectangle, cut to the screen and without the screen's
    // hidden last row, as a PNG file (red, green, blue); false when nothing is left of the
    // rectangle or the file cannot be written.
    bool copyToFile(const GkRectangle& rect, const std::string& path) const;

    // The part of the rectangle that the window shows: cut to the screen, and one row shorter
    // when it reaches the screen's last row. Empty (width or height 0) when nothing is left.
    struct Area {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    Area shownArea(const GkRectangle& rect) const;

private:
    IScreenWindow* m_window;
};

} // namespace UUIWin32
