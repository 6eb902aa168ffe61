#pragma once
// The one bounded wait of the tests: a test on real threads polls the condition that shows the
// work is done, with a bound generous enough that a loaded two-core machine under the sanitizers
// never reaches it. Header-only and made of the standard library alone, so that the platform's
// own tests, which lie below the core, use it too.
#include <chrono>
#include <functional>
#include <thread>

namespace kvdtest {

// The bound of every wait of a test that expects the condition to come true.
inline constexpr std::chrono::milliseconds kWaitBound{20000};

// Polls the predicate until it holds; false when it did not within the bound. The predicate is
// called on the waiting thread, without any lock held.
inline bool waitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds bound = kWaitBound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (predicate()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // One last look: the condition may have come true while the bound ran out.
            return predicate();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace kvdtest
