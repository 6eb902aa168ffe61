#pragma once
// Package-internal: the trace channel "THM" of the thread manager and its configuration reader.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace THM {

TCSI::CTraceObservable& thmTrace();

// Writes one line when the level is enabled.
void traceLine(std::int32_t level, const std::string& text);

} // namespace THM
