/*
 * Reports a blocked drive with the reporter's text; the severity is set to 1 here, so a reporter
 * cannot raise or lower it.
 */
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_MainDriveBlocked::CKVD_MainDriveBlocked(std::string info) : IException(kCode, std::move(info), 1) {}

void CKVD_MainDriveBlocked::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_MainDriveBlocked(this);
}

} // namespace EXMI
