/*
 * Lets the reporter choose the severity of a hardware fault; only the code is fixed here.
 */
#include "messaging/EXMI/CKVD_HwError.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_HwError::CKVD_HwError(std::string info, std::int32_t severity) : IException(kCode, std::move(info), severity) {}

// Dispatches on the exception's class, so the caller needs no cast.
void CKVD_HwError::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_HwError(this);
}

} // namespace EXMI
