#pragma once
// The trace observable of the upper-shaft safety circuit, "USS" (default level Warning), and a line
// written to it. Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace USSZB2 {

extern TCSI::CTraceObservable g_trace;

void traceUss(std::int32_t level, const std::string& text);

} // namespace USSZB2
