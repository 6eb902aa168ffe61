#pragma once
// The sewing controller's trace channel "SWC" (level Warning at start) and one-line writing on it.
// Package-internal: nothing outside sewing_controller/SWC includes it.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace SWC {

extern TCSI::CTraceObservable g_trace;
// "SWC_Time": the timed scopes of the controller's longer sequences.
extern TCSI::CTraceObservable g_timeTrace;

// Writes the text as one record when the level is enabled on "SWC".
void traceLine(std::int32_t level, std::int32_t category, const std::string& text);
// The same for a fixed text: no string is made while the level is off, as it is on every stitch
// for the road's Info lines.
void traceLine(std::int32_t level, std::int32_t category, const char* text);

// A number as the traces show it ("%g": 1.08, -2, 0.001).
std::string traceNumber(double value);

} // namespace SWC
