#pragma once
// The stitch regulator's trace channel "ASLJQV" (level Warning), shared by its manager, the foot
// link, the foot commands and the firmware pages.
#include "messaging/TCSI/CTraceObservable.h"

namespace ASL {

extern TCSI::CTraceObservable g_trace;

} // namespace ASL
