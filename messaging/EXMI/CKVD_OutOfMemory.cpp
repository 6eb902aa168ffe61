/*
 * Builds a report with fixed text and severity 2, and passes it to the observer's out-of-memory
 * operation.
 */
#include "messaging/EXMI/CKVD_OutOfMemory.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

namespace EXMI {

CKVD_OutOfMemory::CKVD_OutOfMemory() : IException(kCode, "Out Of Memory!", 2) {}

void CKVD_OutOfMemory::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_OutOfMemory(this);
}

} // namespace EXMI
