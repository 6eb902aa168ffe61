#pragma once
// The horizontal scroll bar, along the bottom edge of its window's client area: the left button (id
// 1000) at the left, the right button (id 1001) at the right, the trough between them. 16 pixels
// high. The bar reads its range from its window through GkWindow::GetHScrollInfo.
// Thread: UI thread. Owned by its parent; it owns its buttons and thumb.
#include "gui_kit/controls/GkScrollBar.h"

#include <cstdint>

class GkHorizontalScrollBar : public GkScrollBar {
public:
    static constexpr std::uint8_t kHorizontalScrollBarThing = 6;

    // The bar a window makes for itself: non-client, placed by the window.
    GkHorizontalScrollBar();
    // A free-standing bar in the rectangle with the range; it signals 8 to its parent when its id
    // is not 0.
    GkHorizontalScrollBar(const GkRectangle& rect, const GkScrollInfo& range, std::uint16_t id);
    ~GkHorizontalScrollBar() override = default;
};
