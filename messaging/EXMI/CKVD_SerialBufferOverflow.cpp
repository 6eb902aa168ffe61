/*
 * Reports a buffer overflow with the reporter's text and severity, which are passed on unchecked
 * to the base class.
 */
#include "messaging/EXMI/CKVD_SerialBufferOverflow.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_SerialBufferOverflow::CKVD_SerialBufferOverflow(std::string info, std::int32_t severity)
    : IException(kCode, std::move(info), severity)
{
}

// The observer gets the concrete type, not just an IException.
void CKVD_SerialBufferOverflow::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_SerialBufferOverflow(this);
}

} // namespace EXMI
