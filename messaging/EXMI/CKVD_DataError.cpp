/*
 * Sets the type code itself but takes text and severity from the reporter, then hands itself to
 * the observer's data-error operation.
 */
#include "messaging/EXMI/CKVD_DataError.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_DataError::CKVD_DataError(std::string info, std::int32_t severity) : IException(kCode, std::move(info), severity)
{
}

void CKVD_DataError::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_DataError(this);
}

} // namespace EXMI
