#pragma once
// The package's trace channel "ADX" (default level Warning, so that the Info lines of the data
// exchange appear only when the level is raised).
#include "messaging/TCSI/CTraceObservable.h"

namespace ADX {

extern TCSI::CTraceObservable g_trace;

} // namespace ADX
