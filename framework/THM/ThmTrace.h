#pragma once
// Package-internal: the trace channel "THM" of the thread manager and its configuration reader.
#include "messaging/TCSI/CTraceObservable.h"

namespace THM {

extern TCSI::CTraceObservable g_trace;

} // namespace THM
