#pragma once
// The trace channel of the widget framework, "UIF" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

namespace UIF {

extern TCSI::CTraceObservable g_trace;

// One record on the channel, when its level is enabled.
void trace(std::int32_t level, const char* text);

} // namespace UIF
