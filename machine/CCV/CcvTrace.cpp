#include "machine/CCV/CcvTrace.h"

namespace CCV {

TCSI::CTraceObservable g_trace("CCV");

void traceCcv(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace CCV
