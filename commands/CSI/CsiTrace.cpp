#include "commands/CSI/CsiTrace.h"

namespace CSI {

TCSI::CTraceObservable g_trace("CSI");

void traceLine(std::int32_t level, const std::string& text)
{
    TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
}

} // namespace CSI
