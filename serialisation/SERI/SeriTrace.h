#pragma once
// Package-internal: the package's trace observable "SERI". Nothing outside SERI includes this
// header.
#include "messaging/TCSI/CTraceObservable.h"

namespace SERI {

extern TCSI::CTraceObservable g_trace;

} // namespace SERI
