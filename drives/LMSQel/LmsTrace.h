#pragma once
// The package's trace observable "LMS" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace LMSQel {

extern TCSI::CTraceObservable g_trace;

// One line on "LMS" when the level is enabled.
void traceLms(std::int32_t level, const std::string& text);

} // namespace LMSQel
