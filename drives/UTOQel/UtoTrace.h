#pragma once
// The package's trace observable "UTO" (defined with the manager). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace UTOQel {

extern TCSI::CTraceObservable g_trace;

} // namespace UTOQel
