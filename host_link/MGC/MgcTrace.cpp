#include "host_link/MGC/MgcTrace.h"

namespace MGC {

TCSI::CTraceObservable g_trace("MGC", TCSI::kTraceInfo);

void traceRefused(const char* text, const std::string& detail)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryIn)->writeCString(text).writeString(detail);
    }
}

} // namespace MGC
