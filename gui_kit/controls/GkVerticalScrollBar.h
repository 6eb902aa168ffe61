#pragma once
// The vertical scroll bar, along the right edge of its window's client area: the up button (id
// 1000) at the top, the down button (id 1001) at the bottom, the trough between them. 16 pixels
// wide. The bar reads its range from its window through GkWindow::GetVScrollInfo.
// Thread: UI thread. Owned by its parent; it owns its buttons and thumb.
#include "gui_kit/controls/GkScrollBar.h"

#include <cstdint>

class GkVerticalScrollBar : public GkScrollBar {
public:
    static constexpr std::uint8_t kVerticalScrollBarThing = 7;

    // The bar a window makes for itself: non-client, placed by the window.
    GkVerticalScrollBar();
    // A free-standing bar in the rectangle with the range; it signals 8 to its parent when its id
    // is not 0.
    GkVerticalScrollBar(const GkRectangle& rect, const GkScrollInfo& range, std::uint16_t id);
    ~GkVerticalScrollBar() override = default;
};
