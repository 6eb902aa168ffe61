#pragma once
// The stitch regulator's trace channel "ASLJQV" (level Warning), shared by its manager, the foot
// link, the foot commands and the firmware pages, and the one-line traces they write on it.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace ASL {

extern TCSI::CTraceObservable g_trace;

// One record of the text, when the level is enabled. Any thread.
void traceLine(std::int32_t level, const std::string& text);
// The same for a fixed text, which then needs no string of its own while the level is off.
void traceLine(std::int32_t level, const char* text);

} // namespace ASL
