#pragma once
// The trace channel of the UI utilities, "UICUtil" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace UICUtil {

extern TCSI::CTraceObservable g_trace;

} // namespace UICUtil
