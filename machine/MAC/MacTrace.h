#pragma once
// Package-internal: the machine controller's trace "MAC" (defined with the subsystem manager).
// Nothing outside machine/MAC includes this header.
#include "messaging/TCSI/CTraceObservable.h"

namespace MAC {

extern TCSI::CTraceObservable g_trace;

} // namespace MAC
