#include "serialisation/SERI/SeriTrace.h"

namespace SERI {

TCSI::CTraceObservable g_trace("SERI");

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

} // namespace SERI
