#pragma once
// The package's trace channel "ADX" (default level Warning, so that the Info lines of the data
// exchange appear only when the level is raised) and one-line helpers for its records.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace ADX {

extern TCSI::CTraceObservable g_trace;

// One record at the level: the text followed by the detail.
void traceLine(std::int32_t level, const char* text, const std::string& detail = std::string());
inline void traceError(const char* text, const std::string& detail = std::string())
{
    traceLine(TCSI::kTraceError, text, detail);
}
inline void traceWarning(const char* text, const std::string& detail = std::string())
{
    traceLine(TCSI::kTraceWarning, text, detail);
}
inline void traceInfo(const char* text, const std::string& detail = std::string())
{
    traceLine(TCSI::kTraceInfo, text, detail);
}

} // namespace ADX
