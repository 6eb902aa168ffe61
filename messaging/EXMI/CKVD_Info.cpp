/*
 * Carries a text and severity under code 0 or a code of the caller's choice.
 */
#include "messaging/EXMI/CKVD_Info.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_Info::CKVD_Info(std::string info, std::int32_t severity) : IException(kCode, std::move(info), severity) {}

CKVD_Info::CKVD_Info(std::int32_t code, std::int32_t severity, std::string info)
    : IException(code, std::move(info), severity)
{
}

// The code plays no part here: an exception built with code 31 still arrives at onKVD_Info, not
// onKVD_LowMemory.
void CKVD_Info::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_Info(this);
}

} // namespace EXMI
