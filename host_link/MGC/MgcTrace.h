#pragma once
// The package's trace channel "MGC" (default level Info).
#include "messaging/TCSI/CTraceObservable.h"

namespace MGC {

extern TCSI::CTraceObservable g_trace;

} // namespace MGC
