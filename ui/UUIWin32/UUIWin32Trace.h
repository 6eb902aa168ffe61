#pragma once
// The trace channel of the desktop window's package, "UUIWin32" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace UUIWin32 {

extern TCSI::CTraceObservable g_trace;

} // namespace UUIWin32
