#pragma once
// The trace channel of the sewing UI, "UICSew" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace UICSew {

extern TCSI::CTraceObservable g_trace;

} // namespace UICSew
