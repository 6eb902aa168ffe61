#pragma once
// The monotonic clock that the framework's tick keeps step with, and a thread's wait on it. The
// host's clock is CLOCK_MONOTONIC; a test hands a tick source a clock of its own that it moves by
// hand (platform/testsupport/ManualClock.h), to see what the source does when it wakes late.
#include <chrono>
#include <memory>

namespace platform {

class ClockSleeper;

class MonotonicClock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~MonotonicClock() = default;
    // The time since an arbitrary start; it never goes back.
    virtual Duration now() const = 0;
    // A wait on this clock for one thread.
    virtual std::unique_ptr<ClockSleeper> createSleeper() = 0;

    // The host's monotonic clock; lives as long as the process.
    static MonotonicClock& host();
};

// One thread sleeps on it until a time of its clock; any thread may wake it early.
class ClockSleeper {
public:
    virtual ~ClockSleeper() = default;
    // Returns once the clock has reached the deadline (true) or once woken (false). A wake that
    // came while nobody slept cuts the next sleep short.
    virtual bool sleepUntil(MonotonicClock::Duration deadline) = 0;
    virtual void wake() = 0;
};

} // namespace platform
