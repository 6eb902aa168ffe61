#pragma once
// The package's trace observable "PFRTalix2" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace PFRTalix2 {

extern TCSI::CTraceObservable g_trace;

} // namespace PFRTalix2
