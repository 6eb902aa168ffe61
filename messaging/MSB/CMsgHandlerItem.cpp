/*
 * Builds a subscription entry that starts unremoved and holds its handler without owning it.
 */
#include "messaging/MSB/CMsgHandlerItem.h"

#include "messaging/TCSI/assertionFailed.h"

namespace MSB {

CMsgHandlerItem::CMsgHandlerItem(std::int32_t priority, MSBI::IMsgHandler* handler)
    : m_priority(priority), m_handler(handler)
{
    TCSI_ASSERT(handler != nullptr);
}

} // namespace MSB
