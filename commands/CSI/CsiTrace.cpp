#include "commands/CSI/CsiTrace.h"

namespace CSI {

TCSI::CTraceObservable g_trace("CSI");

void traceLine(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeCString(text.c_str());
    }
}

} // namespace CSI
