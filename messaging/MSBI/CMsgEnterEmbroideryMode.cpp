/*
 * Carries no data: the message's class alone is the request, which accept turns into one handler
 * call.
 */
#include "messaging/MSBI/CMsgEnterEmbroideryMode.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterEmbroideryMode::CMsgEnterEmbroideryMode() = default;

void CMsgEnterEmbroideryMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterEmbroideryMode(*this);
}

} // namespace MSBI
