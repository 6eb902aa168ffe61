#include "host_link/QDL/QdlTrace.h"

namespace QDL {

TCSI::CTraceObservable g_trace("QDL");

void traceOn(TCSI::CTraceObservable& observable, std::int32_t level, const std::string& text)
{
    if (observable.isEnabled(level)) {
        observable.getWriter(level, TCSI::kCategoryDefault)->writeString(text);
    }
}

} // namespace QDL
