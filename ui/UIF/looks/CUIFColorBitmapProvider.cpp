/*
 * Paints a filled rectangle straight onto the widget in place of a bitmap, letting the placement
 * position it in the client rectangle; the size comes from setSize or else from the first draw.
 */
#include "ui/UIF/looks/CUIFColorBitmapProvider.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"

namespace UIF {

CUIFColorBitmapProvider::CUIFColorBitmapProvider(const CUIFColor& fillColor, const CUIFColor& lineColor,
                                                 const CUIFPlacement& placement)
    : m_placement(placement), m_fillColor(fillColor), m_lineColor(lineColor)
{
}

void CUIFColorBitmapProvider::setSize(std::int16_t width, std::int16_t height)
{
    m_width = width;
    m_height = height;
}

void CUIFColorBitmapProvider::drawWithoutBitmap(GkThing* widget)
{
    if (widget == nullptr) {
        return;
    }
    const GkRectangle& client = widget->ClientRect();
    // The first widget that draws it decides an unknown size, for every widget after it.
    if (m_width <= 0 || m_height <= 0) {
        // One missing side replaces both: 50 x 0 in a 100 x 40 client becomes 94 x 34. A client
        // side of 6 or less leaves the size unknown, so the next draw measures again.
        m_width = static_cast<std::int16_t>(client.Width() - 6);
        m_height = static_cast<std::int16_t>(client.Height() - 6);
    }
    const GkDrawColor colour(m_lineColor.getValue(), m_fillColor.getValue(), GkDrawColor::kFill);
    widget->DrawRectangle(m_placement.place(client, m_width, m_height), colour, 1);
}

} // namespace UIF
