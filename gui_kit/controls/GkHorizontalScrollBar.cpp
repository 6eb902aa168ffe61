#include "gui_kit/controls/GkHorizontalScrollBar.h"

GkHorizontalScrollBar::GkHorizontalScrollBar() : GkScrollBar(false, kHorizontalScrollBarThing) {}

GkHorizontalScrollBar::GkHorizontalScrollBar(const GkRectangle& rect, const GkScrollInfo& range, std::uint16_t id)
    : GkScrollBar(false, kHorizontalScrollBarThing, rect, range, id)
{
}
