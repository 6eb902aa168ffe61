#pragma once
// The package's trace observable "CSI": the steps of the manager, the scripts' results and what
// was wrong with a stream from the PC.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace CSI {

extern TCSI::CTraceObservable g_trace;

// One line on "CSI" at the level, when the level is enabled.
void traceLine(std::int32_t level, const std::string& text);

} // namespace CSI
