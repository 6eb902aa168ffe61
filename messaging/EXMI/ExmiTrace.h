#pragma once
// The package's trace channel "EXMI": the exception handlers.
#include "messaging/TCSI/CTraceObservable.h"

namespace EXMI {

extern TCSI::CTraceObservable g_trace;

} // namespace EXMI
