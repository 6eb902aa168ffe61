#pragma once
// The package's trace observable "VFM" (level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace VFM {

extern TCSI::CTraceObservable g_trace;

} // namespace VFM
