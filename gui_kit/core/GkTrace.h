#pragma once
// Kit-internal: the GUI kit's trace observable "GK". Nothing outside gui_kit includes this
// header.
#include "messaging/TCSI/CTraceObservable.h"

namespace GkTrace {

extern TCSI::CTraceObservable g_trace;

} // namespace GkTrace
