#include "platform/PlatformSync.h"

#include "platform/Sanitizers.h"

#include <chrono>

#if defined(KVD_THREAD_SANITIZER)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform {

namespace {

// See NOTE 1.
template <class Mutex>
void mutexGone([[maybe_unused]] Mutex& mutex)
{
#if defined(KVD_THREAD_SANITIZER)
    __tsan_mutex_destroy(&mutex, 0);
#endif
}

} // namespace

RecursiveMutex::~RecursiveMutex()
{
    mutexGone(m_mutex);
}

Semaphore::Semaphore(std::int32_t initialCount, std::int32_t maximumCount)
    : m_count(initialCount), m_maximum(maximumCount)
{
}

Semaphore::~Semaphore()
{
    mutexGone(m_mutex);
}

// The wake-ups go out while the lock is held (here and in EventFlag::signal): a woken waiter
// cannot return before the lock is released, so it may destroy the object at once, and the
// signalling thread never touches it after the unlock.
bool Semaphore::release()
{
    std::lock_guard lock(m_mutex);
    if (m_count >= m_maximum) {
        return false;
    }
    ++m_count;
    m_changed.notify_one();
    return true;
}

bool Semaphore::wait(std::int32_t ms)
{
    std::unique_lock lock(m_mutex);
    auto available = [this] { return m_count > 0; };
    if (ms < 0) {
        m_changed.wait(lock, available);
    } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(ms), available)) {
        return false;
    }
    --m_count;
    return true;
}

EventFlag::~EventFlag()
{
    mutexGone(m_mutex);
}

void EventFlag::signal()
{
    std::lock_guard lock(m_mutex);
    m_signalled = true;
    m_changed.notify_one();
}

void EventFlag::reset()
{
    std::lock_guard lock(m_mutex);
    m_signalled = false;
}

std::uint32_t EventFlag::wait(std::int32_t ms)
{
    std::unique_lock lock(m_mutex);
    auto signalled = [this] { return m_signalled; };
    if (ms < 0) {
        m_changed.wait(lock, signalled);
    } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(ms), signalled)) {
        return kWaitTimeout;
    }
    m_signalled = false;
    return kWaitSignalled;
}

} // namespace platform

// NOTE 1: The framework keeps its mutexes, semaphores and flags in pool blocks, which it reuses
// without giving the memory back. The standard mutexes are never destroyed on this platform (their
// destructors do nothing), and ThreadSanitizer forgets a mutex only when it is destroyed or its
// memory freed: a mutex made later in the same block would inherit the lock order of the one
// before, and two objects that were never alive together could make a lock-order cycle that no
// code has. The destructors therefore tell ThreadSanitizer that their mutex is gone; without it
// they do nothing.
