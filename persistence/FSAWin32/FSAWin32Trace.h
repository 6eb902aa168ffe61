#pragma once
// The package's trace channel "FSAWin32": refused paths and the choice of the working folder.
#include "messaging/TCSI/CTraceObservable.h"

namespace FSAWin32 {

extern TCSI::CTraceObservable g_trace;

} // namespace FSAWin32
