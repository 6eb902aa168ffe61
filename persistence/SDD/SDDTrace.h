#pragma once
// The package's trace channel "SDD".
#include "messaging/TCSI/CTraceObservable.h"

namespace SDD {

extern TCSI::CTraceObservable g_trace;

} // namespace SDD
