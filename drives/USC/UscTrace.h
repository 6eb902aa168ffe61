#pragma once
// The trace observable of the upper-shaft control, "USC" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"

#include <cstdint>
#include <string>

namespace USC {

extern TCSI::CTraceObservable g_trace;

// Writes one line to "USC" when the level is enabled.
inline void writeUscTrace(std::int32_t level, std::int32_t category, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, category)->writeString(text);
    }
}

} // namespace USC
