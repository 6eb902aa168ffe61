#pragma once
// The package's trace channel "SYM", shared by the system manager, its runners and its list.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace SYM {

extern TCSI::CTraceObservable g_trace;

// The elapsed-time line of a step: "<name>::<step> elapsed <n> ms", with " (+<w> ms)" when the
// request waited more than 4 ms in the subsystem thread's queue; empty when the step took under
// a millisecond without such a wait, or has no text.
std::string formatStepElapsed(const std::string& name, const std::string& step, std::int64_t stepMs,
                              std::int64_t waitMs);

// Milliseconds from one time stamp to another (integer division of the microseconds).
std::int64_t elapsedMs(std::int64_t start, std::int64_t end);
std::int64_t timeStamp();

} // namespace SYM
