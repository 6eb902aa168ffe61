#pragma once
// The package's trace channel "SDD" (defined beside the storage-device manager).
#include "messaging/TCSI/CTraceObservable.h"

namespace SDD {

extern TCSI::CTraceObservable g_trace;

} // namespace SDD
