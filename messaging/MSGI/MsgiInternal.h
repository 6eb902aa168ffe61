#pragma once
// Package-internal helpers of MSGI, shared by its classes and tests; nothing outside the package
// includes this header.
#include <string>
#include <typeinfo>

namespace MSGI::detail {

// The readable run-time class name of a type as the compiler's type information gives it
// ("PKG::CFoo"); used in traces only.
std::string runTimeClassName(const std::type_info& type);

// The process-wide release flag: false until the held messages are released, then true for good.
bool isReleased();
void setReleased();

} // namespace MSGI::detail
