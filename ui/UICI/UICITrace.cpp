#include "ui/UICI/UICITrace.h"

namespace UICI {

TCSI::CTraceObservable g_trace("UICI");

void trace(std::int32_t level, const char* text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text);
    }
}

} // namespace UICI
