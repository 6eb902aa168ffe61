#pragma once
// The package's trace channel "SDDI".
#include "messaging/TCSI/CTraceObservable.h"

namespace SDDI {

extern TCSI::CTraceObservable g_trace;

} // namespace SDDI
