/*
 * Names no mode: the message holds no data, so the receiver must know which mode came before.
 */
#include "messaging/MSBI/CMsgEnterPreviousMode.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterPreviousMode::CMsgEnterPreviousMode() = default;

void CMsgEnterPreviousMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterPreviousMode(*this);
}

} // namespace MSBI
