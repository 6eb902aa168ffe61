#include "host_link/ADX/AdxTrace.h"

namespace ADX {

TCSI::CTraceObservable g_trace("ADX");

void traceLine(std::int32_t level, const char* text, const std::string& detail)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeCString(text).writeString(detail);
    }
}

} // namespace ADX
