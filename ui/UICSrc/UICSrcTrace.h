#pragma once
// The trace channel of the service UI, "UICSrc".
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace UICSrc {

extern TCSI::CTraceObservable g_trace;

// One record in category Default on the channel, when its level lets it through.
void trace(std::int32_t level, const std::string& text);

} // namespace UICSrc
