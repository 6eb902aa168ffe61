#pragma once
// Package-internal: the package's trace channel "PAC" (default level Info), category Default.
#include "messaging/TCSI/CTraceObservable.h"

namespace PAC {

extern TCSI::CTraceObservable g_trace;

} // namespace PAC
