#pragma once
// Package-internal: the trace observable of the safety-circuit interface, "USSI" (default level
// Warning), which owns the monitor values "USS State" and "USS Set".
#include <memory>

namespace TCSI {
class CObservableBool;
class CTraceObservable;
} // namespace TCSI

namespace USSI {

TCSI::CTraceObservable& getUssiTrace();

// Makes the monitor value with the state at the first call and sets it at every later one. From a
// class's deliver, under its channel's mutex; the value lives until the program ends.
void publishUssMonitorValue(std::unique_ptr<TCSI::CObservableBool>& value, const char* name, bool state);

} // namespace USSI
