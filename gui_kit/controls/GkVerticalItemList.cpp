/*
 * Walks the children in sibling order, skips those that are not items, and hands each item the
 * next strip of the client area through Resize.
 */
#include "gui_kit/controls/GkVerticalItemList.h"

GkVerticalItemList::GkVerticalItemList(const GkRectangle& rect, std::uint16_t id, std::uint16_t style)
    : GkItemList(rect, id, style)
{
    m_type = kVerticalItemListThing;
}

void GkVerticalItemList::ArrangeItems()
{
    GkRectangle place(m_client.left, m_client.top, m_client.right, m_client.top);
    for (GkThing* item = m_firstChild; item != nullptr; item = item->NextSibling()) {
        if (!IsItem(item)) {
            continue;
        }
        place.bottom = static_cast<std::int16_t>(place.top + item->RealRect().Height() - 1);
        item->Resize(place);
        // The list learns from signal 1 that the user made the item current.
        item->SetSignals(static_cast<std::uint16_t>(item->GetSignals() | (1U << kSignalCurrent)));
        // Bottom is inclusive: an item 20 high at top 0 ends at 19, so a spacing of 1 makes the
        // next one touch it at 20.
        place.top = static_cast<std::int16_t>(place.bottom + ItemSpacing());
    }
}
