#pragma once
// The package's trace observable "MSGI": errors of the message factory and of the receiver
// threads. The channels trace on observables of their own.
#include "messaging/TCSI/CTraceObservable.h"

namespace MSGI {

extern TCSI::CTraceObservable g_trace;

} // namespace MSGI
