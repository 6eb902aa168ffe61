#pragma once
// Where a window screen shows its display copy: the machine-screen window on the desktop. The
// window adapter implements it over the platform's window; tests record what is shown.
// Thread: UI thread.
#include <cstdint>

namespace UUIWin32 {

class IScreenWindow {
public:
    virtual ~IScreenWindow() = default;

    // Shows width x height pixels of the display copy (0x00RRGGBB, `stride` pixels from one row
    // to the next), starting at (left, top), at the same position of the window's client area.
    // The pixels are the caller's: a window that shows them later takes its own copy here.
    virtual void present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height) = 0;
};

} // namespace UUIWin32
