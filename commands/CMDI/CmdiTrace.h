#pragma once
// The package's trace observable "CMDI": the command factory's errors, and the lines of commands
// whose session has no observable of its own. Starts at level Error.
#include "messaging/TCSI/CTraceObservable.h"

namespace CMDI {

extern TCSI::CTraceObservable g_trace;

} // namespace CMDI
