#include "ui/UIF/widgets/CUIFPlacement.h"

namespace UIF {

namespace {

// One edge of the item on one axis; an unknown mode places it at 0.
int placementEdge(int mode, int offset, int low, int high, int size)
{
    switch (mode) {
    case CUIFPlacement::kStart:
        return low + offset;
    case CUIFPlacement::kCentre:
        return low + (high - low + 1 - size) / 2 + offset;
    case CUIFPlacement::kEnd:
        return high - size - offset + 1;
    default:
        return 0;
    }
}

} // namespace

CUIFPlacement::CUIFPlacement(int horizontalMode, std::int16_t horizontalOffset, int verticalMode,
                             std::int16_t verticalOffset, bool consumesSpace)
{
    set(horizontalMode, horizontalOffset, verticalMode, verticalOffset, consumesSpace);
}

void CUIFPlacement::set(int horizontalMode, std::int16_t horizontalOffset, int verticalMode,
                        std::int16_t verticalOffset, bool consumesSpace)
{
    setHorizontal(horizontalMode, horizontalOffset);
    setVertical(verticalMode, verticalOffset);
    setConsumesSpace(consumesSpace);
}

void CUIFPlacement::setHorizontal(int mode, std::int16_t offset)
{
    m_horizontalMode = mode;
    m_horizontalOffset = offset;
}

void CUIFPlacement::setVertical(int mode, std::int16_t offset)
{
    m_verticalMode = mode;
    m_verticalOffset = offset;
}

void CUIFPlacement::setConsumesSpace(bool consumesSpace)
{
    m_consumesSpace = consumesSpace ? 1 : 0;
}

GkRectangle CUIFPlacement::place(const GkRectangle& area, std::int16_t width, std::int16_t height,
                                 GkRectangle* remaining) const
{
    const int left = placementEdge(m_horizontalMode, m_horizontalOffset, area.left, area.right, width);
    const int top = placementEdge(m_verticalMode, m_verticalOffset, area.top, area.bottom, height);
    // Kit coordinates are 16-bit: the edges wrap as the kit's own rectangle arithmetic does.
    const GkRectangle item(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                           static_cast<std::int16_t>(left + width - 1), static_cast<std::int16_t>(top + height - 1));
    if (remaining == nullptr) {
        return item;
    }
    if (m_consumesSpace == 0) {
        if (remaining != &area) {
            *remaining = area;
        }
        return item;
    }
    // see NOTE 1
    const bool horizontalSide = m_horizontalMode == kStart || m_horizontalMode == kEnd;
    const bool verticalSide = m_verticalMode == kStart || m_verticalMode == kEnd;
    if (m_horizontalMode == kStart || (m_horizontalMode == kCentre && !verticalSide)) {
        remaining->left = item.right;
    } else if (m_horizontalMode == kEnd) {
        remaining->right = item.left;
    }
    if (!horizontalSide) {
        if (m_verticalMode == kStart || m_verticalMode == kCentre) {
            remaining->top = item.bottom;
        } else if (m_verticalMode == kEnd) {
            remaining->bottom = item.top;
        }
    }
    return item;
}

} // namespace UIF

// NOTE 1: An item at the left or right edge takes its columns from the remaining area; one at
// the top or bottom (and not at a side) takes its rows; a centred one takes both. The new edge
// is the item's own edge, not the one beyond it, so the next item may share that line of
// pixels: the screens' layouts are drawn against this.
