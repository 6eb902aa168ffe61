#pragma once
// Package-internal: the trace observable "TWD" of the thread watchdog (default level Warning, so
// missed deadlines are written and the Info lines are not).
#include "messaging/TCSI/CTraceObservable.h"

namespace TWD {

extern TCSI::CTraceObservable g_trace;

} // namespace TWD
