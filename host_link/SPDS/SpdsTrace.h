#pragma once
// The package's trace channel "SPDS" (defined with the serial-protocol manager).
#include "messaging/TCSI/CTraceObservable.h"

namespace SPDS {

extern TCSI::CTraceObservable g_trace;

} // namespace SPDS
