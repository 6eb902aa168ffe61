/*
 * Measures time between raw stamps in whole milliseconds and words the result for the trace.
 */
#include "framework/SYM/SymTrace.h"

#include "framework/OSSI/IOSServiceMGR.h"

namespace SYM {

TCSI::CTraceObservable g_trace("SYM");

std::string formatStepElapsed(const std::string& name, const std::string& step, std::int64_t stepMs,
                              std::int64_t waitMs)
{
    if (step.empty()) {
        return {};
    }
    std::string text = name + "::" + step + " elapsed " + std::to_string(stepMs) + " ms";
    // Tested before the step time, so a 0 ms step that waited 5 ms still yields a line.
    if (waitMs > 4) {
        return text + " (+" + std::to_string(waitMs) + " ms)";
    }
    return stepMs >= 1 ? text : std::string();
}

std::int64_t elapsedMs(std::int64_t start, std::int64_t end)
{
    // Truncates: 999 microseconds give 0, 1999 give 1.
    return OSSI::getElapsedMicroseconds(start, end) / 1000;
}

std::int64_t timeStamp()
{
    std::int64_t stamp = 0;
    OSSI::getTimeStamp(stamp);
    return stamp;
}

} // namespace SYM
