#pragma once
// The package's trace channel "MGC" (default level Info).
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace MGC {

extern TCSI::CTraceObservable g_trace;

// One Error record of category In on "MGC": the text followed by the detail.
void traceRefused(const char* text, const std::string& detail);

} // namespace MGC
