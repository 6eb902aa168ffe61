#pragma once
// The trace channel of the service UI, "UICSrc".
#include "messaging/TCSI/CTraceObservable.h"

namespace UICSrc {

extern TCSI::CTraceObservable g_trace;

} // namespace UICSrc
