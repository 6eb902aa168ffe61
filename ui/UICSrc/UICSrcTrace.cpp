#include "ui/UICSrc/UICSrcTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICSrc {

TCSI::CTraceObservable g_trace("UICSrc");

void trace(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace UICSrc
