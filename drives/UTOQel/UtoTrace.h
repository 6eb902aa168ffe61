#pragma once
// The package's trace observable "UTO" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace UTOQel {

extern TCSI::CTraceObservable g_trace;

// One line on "UTO" when the level is enabled.
void traceUto(std::int32_t level, const std::string& text);

} // namespace UTOQel
