/*
 * Passes true and its own type tag to GkScrollBar, which does all the work.
 */
#include "gui_kit/controls/GkVerticalScrollBar.h"

GkVerticalScrollBar::GkVerticalScrollBar() : GkScrollBar(true, kVerticalScrollBarThing) {}

GkVerticalScrollBar::GkVerticalScrollBar(const GkRectangle& rect, const GkScrollInfo& range, std::uint16_t id)
    : GkScrollBar(true, kVerticalScrollBarThing, rect, range, id)
{
}
