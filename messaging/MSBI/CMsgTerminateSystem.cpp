#include "messaging/MSBI/CMsgTerminateSystem.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgTerminateSystem::CMsgTerminateSystem() = default;

void CMsgTerminateSystem::accept(IMsgHandler& handler) const
{
    handler.onMsgTerminateSystem(*this);
}

} // namespace MSBI
