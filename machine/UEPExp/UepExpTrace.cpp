#include "machine/UEPExp/UepExpTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UEPExp {

TCSI::CTraceObservable g_trace("UEPExp");

void traceUep(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace UEPExp
