#pragma once
// The trace channel of the UI application core, "UICI" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace UICI {

extern TCSI::CTraceObservable g_trace;

} // namespace UICI
