#include "ui/UICTalix0/UICTalix0Trace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICTalix0 {

TCSI::CTraceObservable g_trace("UICTalix0");

void trace(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace UICTalix0
