#pragma once
// The package's trace channel "PLA", shared by the persistence manager and the EEPROM device.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace PLA {

extern TCSI::CTraceObservable g_trace;

// One record of the text followed by the detail (a name or a path), category Default, when the
// level is enabled.
void traceText(std::int32_t level, const char* text, const std::string& detail);

} // namespace PLA
