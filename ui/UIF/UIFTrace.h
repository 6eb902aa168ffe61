#pragma once
// The trace channel of the widget framework, "UIF" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace UIF {

extern TCSI::CTraceObservable g_trace;

} // namespace UIF
