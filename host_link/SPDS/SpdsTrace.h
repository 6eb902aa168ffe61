#pragma once
// The package's trace channel "SPDS".
#include "messaging/TCSI/CTraceObservable.h"

namespace SPDS {

extern TCSI::CTraceObservable g_trace;

} // namespace SPDS
