#pragma once
// The trace channel of the UI application core, "UICI" (default level Warning).
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>

namespace UICI {

extern TCSI::CTraceObservable g_trace;

// One record in category Default on the channel, when its level lets it through.
void trace(std::int32_t level, const char* text);

} // namespace UICI
