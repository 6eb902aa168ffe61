#include "machine/ASL/AslTrace.h"

namespace ASL {

TCSI::CTraceObservable g_trace("ASLJQV");

void traceLine(std::int32_t level, const std::string& text)
{
    TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
}

void traceLine(std::int32_t level, const char* text)
{
    TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text);
}

} // namespace ASL
