/*
 * Defines the shared trace observable and maps level words by exact comparison, so "warning" in
 * lower case gives Info.
 */
#include "commands/CMDI/core/CmdiTrace.h"

namespace CMDI {

TCSI::CTraceObservable g_trace("CMDI", TCSI::kTraceError);

std::int32_t traceLevelOfWord(const std::string& word)
{
    if (word == "Warning") {
        return TCSI::kTraceWarning;
    }
    if (word == "Error") {
        return TCSI::kTraceError;
    }
    return TCSI::kTraceInfo;
}

} // namespace CMDI
