#pragma once
// Package-internal: the package's trace observable "PDU", on which the tables trace an Error when
// their data from a file cannot be used, and the short number form of its lines. Nothing outside
// PDU includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <string>

namespace PDU {

extern TCSI::CTraceObservable g_trace;

// A number in the short form of the trace lines ("2.5", "-0.125", "nan").
std::string formatNumber(double value);

} // namespace PDU
