#pragma once
// Kit-internal: the GUI kit's trace observable "GK" and its one-line error trace. Nothing outside
// gui_kit includes this header.
#include "messaging/TCSI/CTraceObservable.h"

namespace GkTrace {

extern TCSI::CTraceObservable g_trace;

// One record at level Error, when that level is enabled.
void Error(const char* text);

} // namespace GkTrace
