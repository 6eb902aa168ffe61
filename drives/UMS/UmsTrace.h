#pragma once
// Package-internal: the main-shaft drive's trace "UMS" (defined with the subsystem manager) and a
// one-line writer for it. Nothing outside drives/UMS includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace UMS {

extern TCSI::CTraceObservable g_trace;

// Writes the text as one record on "UMS" when the level is enabled (category Default).
void traceUms(std::int32_t level, const std::string& text);

} // namespace UMS
