#pragma once
// The package's trace channel "EXM": the exception manager and its registration server.
#include "messaging/TCSI/CTraceObservable.h"

namespace EXM {

extern TCSI::CTraceObservable g_trace;

} // namespace EXM
