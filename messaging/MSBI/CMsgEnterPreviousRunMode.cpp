/*
 * Names no run mode: like the previous-mode request it holds no data, but it reaches a handler
 * operation of its own.
 */
#include "messaging/MSBI/CMsgEnterPreviousRunMode.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterPreviousRunMode::CMsgEnterPreviousRunMode() = default;

void CMsgEnterPreviousRunMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterPreviousRunMode(*this);
}

} // namespace MSBI
