#pragma once
// The trace observable of the manual speed sensor, "MSSZB2" (default level Warning).
// Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace MSSZB2 {

extern TCSI::CTraceObservable g_trace;

} // namespace MSSZB2
