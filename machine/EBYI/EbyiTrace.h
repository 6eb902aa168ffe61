#pragma once
// Package-internal: the trace channel "EBYI" of the embroidery module's interface package
// (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace EBYI {

extern TCSI::CTraceObservable g_trace;

} // namespace EBYI
