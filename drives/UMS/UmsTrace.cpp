#include "drives/UMS/UmsTrace.h"

namespace UMS {

void traceUms(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace UMS
