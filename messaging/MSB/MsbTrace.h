#pragma once
// The package's trace channel "MSB": the message bus and its manager.
#include "messaging/TCSI/CTraceObservable.h"

namespace MSB {

extern TCSI::CTraceObservable g_trace;

} // namespace MSB
