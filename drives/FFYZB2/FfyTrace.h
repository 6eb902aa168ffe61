#pragma once
// The package's trace observable "FFYZB2" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace FFYZB2 {

extern TCSI::CTraceObservable g_trace;

} // namespace FFYZB2
