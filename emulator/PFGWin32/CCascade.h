#pragma once
// The positions that new item windows take when none is stored: columns of windows from the top
// left corner, 50 pixels apart (75 after a window that grew for its input), a new column 150
// pixels to the right when the next window would come within 80 pixels of the bottom. A column
// that would not fit the given width (the part of the host window left of the list) starts the
// columns again at the left, 25 pixels further right and down than the layer before, so that no
// window is placed where it cannot be seen.
// Thread: the window thread. Owned by the control board.
#include <cstdint>

namespace PFGWin32 {

struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Position&) const = default;
};

class CCascade {
public:
    static constexpr std::int32_t kColumnWidth = 150;
    static constexpr std::int32_t kStep = 50;
    static constexpr std::int32_t kEnlargedStep = 25;
    static constexpr std::int32_t kBottomMargin = 80;

    // screenHeight and width: the size of the area the windows fill, read once; width 0 puts no
    // bound on the columns.
    explicit CCascade(std::int32_t screenHeight, std::int32_t width = 0) : m_screenHeight(screenHeight), m_width(width)
    {
    }

    // The current position; then moves on by a window, or by the growth of the window just placed
    // when enlarged is set (nothing at the top of a column).
    Position next(bool enlarged);

private:
    std::int32_t m_screenHeight;
    std::int32_t m_width;
    // How many times the columns started again at the left.
    std::int32_t m_layer = 0;
    Position m_current;
};

} // namespace PFGWin32
