#include "messaging/MSBI/CMsgAppModeStarted.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgAppModeStarted::CMsgAppModeStarted(std::int32_t runMode, std::int32_t subMode)
    : m_runMode(runMode), m_subMode(subMode)
{
}

void CMsgAppModeStarted::accept(IMsgHandler& handler) const
{
    handler.onMsgAppModeStarted(*this);
}

} // namespace MSBI
