#pragma once
// The package's trace channel "QDL" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace QDL {

extern TCSI::CTraceObservable g_trace;

} // namespace QDL
