#include "stitch_processor/USP/processor/UspTrace.h"

#include "messaging/TCSI/assertionFailed.h"

namespace USP {

void traceText(std::int32_t level, const char* first, const char* second, const char* third, const char* fourth)
{
    if (!g_trace.isEnabled(level)) {
        return;
    }
    TCSI::CWriterHandle writer = g_trace.getWriter(level, TCSI::kCategoryDefault);
    for (const char* text : {first, second, third, fourth}) {
        if (text != nullptr) {
            writer->writeCString(text);
        }
    }
}

void traceAndStop(const char* text, const char* sourcePath, std::int32_t line)
{
    traceText(TCSI::kTraceError, text);
    TCSI::assertionFailed(sourcePath, line);
}

} // namespace USP
