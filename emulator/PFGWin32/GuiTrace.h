#pragma once
// The package's trace channel "PFGWin32" (level Warning). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace PFGWin32 {

extern TCSI::CTraceObservable g_trace;

// One record of the text when the level is enabled. Any thread.
void traceLine(std::int32_t level, const std::string& text);

} // namespace PFGWin32
