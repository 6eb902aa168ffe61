#pragma once
// Package-internal: the main-shaft drive's trace "UMS" (defined with the subsystem manager).
// Nothing outside drives/UMS includes this header.
#include "messaging/TCSI/CTraceObservable.h"

namespace UMS {

extern TCSI::CTraceObservable g_trace;

} // namespace UMS
