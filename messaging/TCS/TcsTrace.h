#pragma once
// The package's trace channel "TCS": the trace control and the log-to-file lines.
#include "messaging/TCSI/CTraceObservable.h"

namespace TCS {

extern TCSI::CTraceObservable g_trace;

} // namespace TCS
