#pragma once
// The trace channel of the design model.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace UEPExp {

extern TCSI::CTraceObservable g_trace;

// Traces text at level when the channel is enabled for it (category Default).
void traceUep(std::int32_t level, const std::string& text);

} // namespace UEPExp
