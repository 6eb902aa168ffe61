#pragma once
// The package's trace observable "PFRTalix2" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace PFRTalix2 {

extern TCSI::CTraceObservable g_trace;

// One line on "PFRTalix2" of the category Default when the level is enabled.
void tracePfr(std::int32_t level, const std::string& text);
// The same of the category In.
void tracePfrIn(std::int32_t level, const std::string& text);

} // namespace PFRTalix2
