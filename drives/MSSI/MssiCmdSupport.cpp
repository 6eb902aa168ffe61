/*
 * Finds the speed-sensor context of a command's session and decides whether a request matches a
 * command's State and Value.
 */
#include "drives/MSSI/MssiCmdSupport.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "drives/MSSI/CMSSCmdContext.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSSI {

CMSSCmdContext& contextOf(const CMDI::ICmd& command)
{
    CMDI::CCmdSession* session = command.getSession();
    TCSI_ASSERT(session != nullptr);
    return session->getContext<CMSSCmdContext>();
}

bool isInRange(std::int32_t state, std::uint32_t value, std::int32_t rangeState, std::int32_t rangeValue)
{
    // The sign test comes first: a rangeValue of -1 cast to unsigned would match only 4294967295.
    return state == rangeState && (rangeValue < 0 || value == static_cast<std::uint32_t>(rangeValue));
}

} // namespace MSSI
