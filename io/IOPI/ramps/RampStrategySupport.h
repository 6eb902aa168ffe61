#pragma once
// Package-internal: what the stepper ramp strategies share. Their trace observable "IOPI", the
// arithmetic that holds the steps and the time left within 32 bits, and the pauses they cut into
// pieces. Nothing outside IOPI includes this header.
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace IOPI {

extern TCSI::CTraceObservable g_trace;

// One record at level Error, when that level is enabled.
void traceError(const std::string& text);

// "<class name> '<strategy name>'", how the traces name a node.
std::string describe(const IStepperRampStrategy& strategy);

namespace ramp {

// The longest pause one addTime carries.
constexpr std::int32_t kMaxPauseUs = 10000;

// The value held within the 32 bits of the steps and the time (see NOTE 1 in the .cpp).
std::int32_t saturate(std::int64_t value);
// a × b, held at the limits of 64 bits.
std::int64_t product(std::int64_t a, std::int64_t b);
// value − amount and value + amount, held within 32 bits.
void lower(std::int32_t& value, std::int64_t amount);
void raise(std::int32_t& value, std::int64_t amount);

// One block of pauses of at most kMaxPauseUs each that add up to timeUs; an empty block when
// timeUs is not positive.
void addPauses(IStepperRampStrategy::IStepperRampCB& callback, std::int64_t timeUs);

} // namespace ramp

} // namespace IOPI
