/*
 * Builds a report whose code, text and severity 0 are all fixed, and passes it to the observer's
 * low-memory operation.
 */
#include "messaging/EXMI/CKVD_LowMemory.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

namespace EXMI {

CKVD_LowMemory::CKVD_LowMemory() : IException(kCode, "Low Memory. Please Save your Data and restart Machine", 0) {}

void CKVD_LowMemory::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_LowMemory(this);
}

} // namespace EXMI
