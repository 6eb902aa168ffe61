#pragma once
// Package-internal: the trace observable "TWD" of the thread watchdog (default level Warning, so
// missed deadlines are written and the Info lines are not).
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace TWD {

extern TCSI::CTraceObservable g_trace;

// "The thread '<name><ending>" at FatalError, category Default, when that level is enabled.
void traceMissedDeadline(const std::string& threadName, const char* ending);

} // namespace TWD
