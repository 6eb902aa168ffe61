/*
 * Builds the abort report with severity fixed at 2 and routes it to the observer's operation for
 * aborts.
 */
#include "messaging/EXMI/CKVD_Abort.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

// Delegates, so that code and severity are set in one constructor only.
CKVD_Abort::CKVD_Abort(std::uint32_t position, std::string sourceName)
    : CKVD_Abort(position, std::move(sourceName), "abort handler invoked")
{
}

// Position and source name are not worked into the text; observers read them through the getters.
CKVD_Abort::CKVD_Abort(std::uint32_t position, std::string sourceName, std::string info)
    : IException(kCode, std::move(info), 2), m_position(position), m_sourceName(std::move(sourceName))
{
}

void CKVD_Abort::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_Abort(this);
}

} // namespace EXMI
