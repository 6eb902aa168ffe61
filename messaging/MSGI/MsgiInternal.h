#pragma once
// Package-internal helpers of MSGI, shared by its classes and tests; nothing outside the package
// includes this header.
namespace MSGI::detail {

// The process-wide release flag: false until the held messages are released, then true until the
// next framework starts (FWK::init), which clears it again.
bool isReleased();
void setReleased();
void clearReleased();

} // namespace MSGI::detail
