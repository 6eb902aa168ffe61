#pragma once
// The host's performance counter: a monotonic count of microseconds.
#include <cstdint>

namespace platform {

constexpr std::uint64_t kPerformanceFrequency = 1000000;

// Microseconds on the monotonic clock since an arbitrary start.
std::uint64_t performanceCounter();

} // namespace platform
