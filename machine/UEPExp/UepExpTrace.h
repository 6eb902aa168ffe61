#pragma once
// The trace channel of the design model.
#include "messaging/TCSI/CTraceObservable.h"

namespace UEPExp {

extern TCSI::CTraceObservable g_trace;

} // namespace UEPExp
