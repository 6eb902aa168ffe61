#include "emulator/PFGWin32/GuiTrace.h"

namespace PFGWin32 {

TCSI::CTraceObservable g_trace("PFGWin32");

void traceLine(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace PFGWin32
