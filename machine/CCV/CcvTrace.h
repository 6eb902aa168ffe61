#pragma once
// Package-internal: the condition checks' trace "CCV" (initial level Warning) and a one-line
// writer for it. Nothing outside machine/CCV includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace CCV {

extern TCSI::CTraceObservable g_trace;

// Writes the text as one record on "CCV" when the level is enabled (category Default).
void traceCcv(std::int32_t level, const std::string& text);

} // namespace CCV
