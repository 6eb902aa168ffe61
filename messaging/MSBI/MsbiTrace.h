#pragma once
// The package's trace channel "MSBI": the handlers and bus clients of the message bus.
#include "messaging/TCSI/CTraceObservable.h"

namespace MSBI {

extern TCSI::CTraceObservable g_trace;

} // namespace MSBI
