#pragma once
// The trace observable of the upper-shaft control, "USC" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"

namespace USC {

extern TCSI::CTraceObservable g_trace;

} // namespace USC
