#pragma once
// The readable name of a class as the compiler's run-time type information gives it
// ("TCS::CTraceController_Connected"), for traces and the monitor's views of live objects and
// statecharts. May be called from any thread.
#include <string>
#include <typeinfo>

namespace BTI {

// The demangled name; the raw name of the type information when it cannot be demangled.
std::string runTimeClassName(const std::type_info& type);

} // namespace BTI
