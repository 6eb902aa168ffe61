#pragma once
// The trace channel of the UI application, "UICTalix0".
#include "messaging/TCSI/CTraceObservable.h"

namespace UICTalix0 {

extern TCSI::CTraceObservable g_trace;

} // namespace UICTalix0
