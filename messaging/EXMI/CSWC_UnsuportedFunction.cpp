/*
 * Reports an unsupported function under a fixed code, with the reporter's text and severity.
 */
#include "messaging/EXMI/CSWC_UnsuportedFunction.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CSWC_UnsuportedFunction::CSWC_UnsuportedFunction(std::string info, std::int32_t severity)
    : IException(kCode, std::move(info), severity)
{
}

// The operation's name must match the class's spelling, which the exception table shares.
void CSWC_UnsuportedFunction::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onSWC_UnsuportedFunction(this);
}

} // namespace EXMI
