#include "gui_kit/core/GkTrace.h"

namespace GkTrace {

TCSI::CTraceObservable g_trace("GK");

void Error(const char* text)
{
    if (!g_trace.isEnabled(TCSI::kTraceError)) {
        return;
    }
    TCSI::CWriterHandle writer = g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault);
    writer->writeCString(text);
}

} // namespace GkTrace
