#pragma once
// Synchronisation objects with the semantics the machine's software relies on: a re-entrant
// mutex, a counting semaphore with a maximum, and an auto-reset event flag. Waits take
// milliseconds; a negative time waits without limit.
// A semaphore or flag may be destroyed as soon as a wait on it has returned: release and signal
// are done with it by then (they wake the waiter while they hold its lock).
// Each of them tells ThreadSanitizer when its mutex goes (see NOTE 1 in PlatformSync.cpp).
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// Results of a wait, with the numbers of the machine's operating system.
constexpr std::uint32_t kWaitSignalled = 0;
constexpr std::uint32_t kWaitTimeout = 258;

class RecursiveMutex {
public:
    RecursiveMutex() = default;
    ~RecursiveMutex();
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool tryLock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

class Semaphore {
public:
    Semaphore(std::int32_t initialCount, std::int32_t maximumCount);
    ~Semaphore();
    // Adds one to the count; false when the count is at its maximum.
    bool release();
    // Takes one from the count; false when the time ran out first.
    bool wait(std::int32_t ms);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int32_t m_count;
    std::int32_t m_maximum;
};

// An auto-reset event: a signal wakes one waiter and resets the flag; a signal with no waiter
// stays until the next wait takes it.
class EventFlag {
public:
    EventFlag() = default;
    ~EventFlag();
    void signal();
    void reset();
    // kWaitSignalled or kWaitTimeout.
    std::uint32_t wait(std::int32_t ms);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

} // namespace platform
