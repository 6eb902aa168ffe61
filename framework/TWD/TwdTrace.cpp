#include "framework/TWD/TwdTrace.h"

namespace TWD {

TCSI::CTraceObservable g_trace("TWD");

void traceMissedDeadline(const std::string& threadName, const char* ending)
{
    if (g_trace.isEnabled(TCSI::kTraceFatalError)) {
        g_trace.getWriter(TCSI::kTraceFatalError, TCSI::kCategoryDefault)
            ->writeCString("The thread '")
            .writeString(threadName)
            .writeCString(ending);
    }
}

} // namespace TWD
