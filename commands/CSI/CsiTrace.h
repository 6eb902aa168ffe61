#pragma once
// The package's trace observable "CSI": the steps of the manager, the scripts' results and what
// was wrong with a stream from the PC.
#include "messaging/TCSI/CTraceObservable.h"

namespace CSI {

extern TCSI::CTraceObservable g_trace;

} // namespace CSI
