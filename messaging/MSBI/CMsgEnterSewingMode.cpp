/*
 * A request without data: the handler operation that accept calls is all that says sewing is
 * wanted.
 */
#include "messaging/MSBI/CMsgEnterSewingMode.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterSewingMode::CMsgEnterSewingMode() = default;

void CMsgEnterSewingMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterSewingMode(*this);
}

} // namespace MSBI
