#pragma once
// Package-internal: the package's trace observable "PDU" and the one-line error trace the tables
// write when their data from a file cannot be used. Nothing outside PDU includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace PDU {

extern TCSI::CTraceObservable g_trace;

// One record at level Error, when that level is enabled.
void traceError(const std::string& text);

// A number in the short form of the trace lines ("2.5", "-0.125", "nan").
std::string formatNumber(double value);

} // namespace PDU
