#include "machine/MAC/MacTrace.h"

namespace MAC {

TCSI::CTraceObservable g_trace("MAC");

void traceMac(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace MAC
