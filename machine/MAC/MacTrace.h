#pragma once
// Package-internal: the machine controller's trace "MAC" (defined with the subsystem manager) and
// a one-line writer for it. Nothing outside machine/MAC includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace MAC {

extern TCSI::CTraceObservable g_trace;

// Writes the text as one record on "MAC" when the level is enabled (category Default).
void traceMac(std::int32_t level, const std::string& text);

} // namespace MAC
