#include "emulator/PFE/PFETrace.h"

namespace PFE {

TCSI::CTraceObservable g_trace("PFE");

void traceLine(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeString(text);
    }
}

} // namespace PFE
