/*
 * Reports a thread break with the reporter's text and a severity of 1 that the reporter cannot
 * change.
 */
#include "messaging/EXMI/CKVD_ThreadBreak.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_ThreadBreak::CKVD_ThreadBreak(std::string info) : IException(kCode, std::move(info), 1) {}

void CKVD_ThreadBreak::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_ThreadBreak(this);
}

} // namespace EXMI
