#pragma once
// The sewing controller's trace channel "SWC" (level Warning at start) and the number form
// of its lines.
// Package-internal: nothing outside sewing_controller/SWC includes it.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace SWC {

extern TCSI::CTraceObservable g_trace;
// "SWC_Time": the timed scopes of the controller's longer sequences.
extern TCSI::CTraceObservable g_timeTrace;

// A number as the traces show it ("%g": 1.08, -2, 0.001).
std::string traceNumber(double value);

} // namespace SWC
