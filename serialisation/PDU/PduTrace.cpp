#include "serialisation/PDU/PduTrace.h"

#include <cstdio>

namespace PDU {

TCSI::CTraceObservable g_trace("PDU");

void traceError(const std::string& text)
{
    if (!g_trace.isEnabled(TCSI::kTraceError)) {
        return;
    }
    TCSI::CWriterHandle writer = g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault);
    writer->writeCString(text.c_str());
}

std::string formatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace PDU
