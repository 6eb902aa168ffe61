#pragma once
// The trace observable of the upper-shaft safety circuit, "USS" (default level Warning).
// Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

namespace USSZB2 {

extern TCSI::CTraceObservable g_trace;

} // namespace USSZB2
