#pragma once
// The package's trace channel "QDL" (default level Warning) and one-line helpers for its records.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace QDL {

extern TCSI::CTraceObservable g_trace;

// One record at the level on the observable: the text followed by the detail.
void traceOn(TCSI::CTraceObservable& observable, std::int32_t level, const std::string& text);
inline void traceLine(std::int32_t level, const std::string& text)
{
    traceOn(g_trace, level, text);
}
inline void traceError(const std::string& text)
{
    traceLine(TCSI::kTraceError, text);
}
inline void traceWarning(const std::string& text)
{
    traceLine(TCSI::kTraceWarning, text);
}
inline void traceInfo(const std::string& text)
{
    traceLine(TCSI::kTraceInfo, text);
}

} // namespace QDL
