#pragma once
// The package's trace observable "PFPKX1" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace PFPKX1 {

extern TCSI::CTraceObservable g_trace;

// One line on "PFPKX1" when the level is enabled.
void tracePfp(std::int32_t level, const std::string& text);

} // namespace PFPKX1
