#include "parameters/PARI/PariTrace.h"

namespace PARI {

TCSI::CTraceObservable g_trace("PARI", TCSI::kTraceWarning);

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

} // namespace PARI
