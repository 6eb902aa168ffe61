#pragma once
// The package's trace channel "PFGWin32" (level Warning). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace PFGWin32 {

extern TCSI::CTraceObservable g_trace;

} // namespace PFGWin32
