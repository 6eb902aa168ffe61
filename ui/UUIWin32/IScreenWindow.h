#pragma once
// Where a window screen shows its display copy: the machine-screen window on the desktop. The
// window adapter implements it over the platform's window; tests record what is shown.
// Thread: UI thread.
#include <cstdint>

namespace UUIWin32 {

class IScreenWindow {
public:
    virtual ~IScreenWindow() = default;

    // Shows width x height pixels (0x00RRGGBB, `stride` pixels from one row to the next),
    // starting at (left, top), at the same position of the window's client area. The pixels are
    // the caller's: a window that shows them later takes its own copy here.
    virtual void present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height) = 0;

    // The window's own copy of everything presented, for a window that keeps one: `height` rows
    // of `width` pixels, `stride` apart, readable on this thread until the next present. A
    // screen over such a window presents straight from its drawing surface and keeps no display
    // copy of its own. Null pixels: the window keeps none.
    struct Kept {
        const std::uint32_t* pixels = nullptr;
        std::int32_t stride = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    virtual Kept kept() const { return {}; }

    // Shows what was presented with its contrast at `percent` (the screen's display level): each
    // colour channel moved toward mid-grey, 100 unchanged, 0 all mid-grey. Only what the window
    // shows changes, never its kept copy. A window that shows no picture of its own ignores it.
    virtual void setContrast(std::int32_t /*percent*/) {}
};

} // namespace UUIWin32
