/*
 * Carries the reporter's value beside the text and severity, and hands itself to the observer's
 * matching operation.
 */
#include "messaging/EXMI/CKVD_DataNotFound.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

// The value does not appear in the info text.
CKVD_DataNotFound::CKVD_DataNotFound(std::string info, std::int32_t severity, std::int32_t value)
    : IException(kCode, std::move(info), severity), m_value(value)
{
}

void CKVD_DataNotFound::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_DataNotFound(this);
}

} // namespace EXMI
