#pragma once
// The package's trace observable "NPXZB2" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace NPXZB2 {

extern TCSI::CTraceObservable g_trace;

} // namespace NPXZB2
