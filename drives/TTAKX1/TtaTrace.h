#pragma once
// The package's trace observable "TTAKX1" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace TTAKX1 {

extern TCSI::CTraceObservable g_trace;

} // namespace TTAKX1
