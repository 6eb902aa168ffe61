#pragma once
// The package's trace channel "PFE", shared by the platform emulator manager and its listener.
#include "messaging/TCSI/CTraceObservable.h"

namespace PFE {

extern TCSI::CTraceObservable g_trace;

} // namespace PFE
