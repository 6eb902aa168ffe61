#pragma once
// Package-internal: the package's trace observable "PARI" (level Warning). Nothing
// outside PARI includes this header.
#include "messaging/TCSI/CTraceObservable.h"

namespace PARI {

extern TCSI::CTraceObservable g_trace;

} // namespace PARI
