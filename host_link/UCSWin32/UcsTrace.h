#pragma once
// The package's trace observable "UCSWin32" (default level Warning). Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace UCSWin32 {

extern TCSI::CTraceObservable g_trace;

} // namespace UCSWin32
