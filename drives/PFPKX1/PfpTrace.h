#pragma once
// The package's trace observable "PFPKX1" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace PFPKX1 {

extern TCSI::CTraceObservable g_trace;

} // namespace PFPKX1
