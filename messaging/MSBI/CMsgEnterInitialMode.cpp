/*
 * A request without data; accept tells the handler which mode is wanted by the operation it calls.
 */
#include "messaging/MSBI/CMsgEnterInitialMode.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterInitialMode::CMsgEnterInitialMode() = default;

void CMsgEnterInitialMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterInitialMode(*this);
}

} // namespace MSBI
