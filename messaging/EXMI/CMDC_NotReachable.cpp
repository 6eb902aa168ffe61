/*
 * Reports an unreachable target with the reporter's text and severity, and selects the observer's
 * operation by class, not by code.
 */
#include "messaging/EXMI/CMDC_NotReachable.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CMDC_NotReachable::CMDC_NotReachable(std::string info, std::int32_t severity)
    : IException(kCode, std::move(info), severity)
{
}

void CMDC_NotReachable::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onMDC_NotReachable(this);
}

} // namespace EXMI
