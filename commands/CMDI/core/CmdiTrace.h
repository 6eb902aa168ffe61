#pragma once
// The package's trace observable "CMDI": the command factory's errors, and the lines of commands
// whose session has no observable of its own. Starts at level Error. Also the reading of the
// trace-level words that commands with a "Level" attribute take.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace CMDI {

extern TCSI::CTraceObservable g_trace;

// The level a "Level" word names, compared exactly (letter case counts): "Info" Info, "Warning"
// Warning, "Error" Error; any other word Info.
std::int32_t traceLevelOfWord(const std::string& word);

} // namespace CMDI
