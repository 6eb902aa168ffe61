#include "ui/UIF/UIFTrace.h"

namespace UIF {

TCSI::CTraceObservable g_trace("UIF");

void trace(std::int32_t level, const char* text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text);
    }
}

} // namespace UIF
