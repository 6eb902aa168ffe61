/*
 * Reports a missed deadline under a fixed code, with text and severity from the reporter.
 */
#include "messaging/EXMI/CKVD_ThreadWatchdogDeadlineMissed.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_ThreadWatchdogDeadlineMissed::CKVD_ThreadWatchdogDeadlineMissed(std::string info, std::int32_t severity)
    : IException(kCode, std::move(info), severity)
{
}

// An observer built on CExceptionHandler gets this call on its own thread, through
// CHandlerAutomaton.
void CKVD_ThreadWatchdogDeadlineMissed::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_ThreadWatchdogDeadlineMissed(this);
}

} // namespace EXMI
