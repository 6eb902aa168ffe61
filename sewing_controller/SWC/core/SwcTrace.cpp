#include "sewing_controller/SWC/core/SwcTrace.h"

#include "serialisation/SERI/NumberText.h"

namespace SWC {

TCSI::CTraceObservable g_trace("SWC");
TCSI::CTraceObservable g_timeTrace("SWC_Time");

void traceLine(std::int32_t level, std::int32_t category, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, category)->writeString(text);
    }
}

void traceLine(std::int32_t level, std::int32_t category, const char* text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, category)->writeString(text != nullptr ? text : "");
    }
}

std::string traceNumber(double value)
{
    return SERI::formatDouble("%g", value);
}

} // namespace SWC
