#pragma once
// The package's trace observable "LMS" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace LMSQel {

extern TCSI::CTraceObservable g_trace;

} // namespace LMSQel
