#pragma once
// The trace observable of the manual speed sensor, "MSSZB2" (default level Warning), and a line
// written to it at a level and category. Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace MSSZB2 {

extern TCSI::CTraceObservable g_trace;

void traceMss(std::int32_t level, std::uint32_t category, const std::string& text);

} // namespace MSSZB2
