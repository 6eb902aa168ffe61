/*
 * Writes the error trace before entering the assertion handler, from which control must not
 * return.
 */
#include "stitch_processor/USP/processor/UspTrace.h"

#include "messaging/TCSI/assertionFailed.h"

namespace USP {

void traceAndStop(const char* text, const char* sourcePath, std::int32_t line)
{
    g_trace.line(TCSI::kTraceError, text);
    TCSI::assertionFailed(sourcePath, line);
}

} // namespace USP
