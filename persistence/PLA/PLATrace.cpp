#include "persistence/PLA/PLATrace.h"

namespace PLA {

TCSI::CTraceObservable g_trace("PLA");

void traceText(std::int32_t level, const char* text, const std::string& detail)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeCString(text).writeString(detail);
    }
}

} // namespace PLA
