#pragma once
// The framework's mutex (re-entrant), semaphore and auto-reset event flag, made by
// FwOsServiceFactory and allocated from the framework memory manager.
#include "framework/statecharts/FwMemoryManager.h"
#include "platform/PlatformSync.h"

#include <cstdint>

class FwOsMutex {
public:
    FW_USE_MEMORY_MANAGER
    virtual ~FwOsMutex() = default;
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    platform::RecursiveMutex* getHandle() { return &m_mutex; }

private:
    platform::RecursiveMutex m_mutex;
};

class FwOsSemaphore {
public:
    FW_USE_MEMORY_MANAGER
    FwOsSemaphore(std::int32_t initialCount, std::int32_t maximumCount) : m_semaphore(initialCount, maximumCount) {}
    virtual ~FwOsSemaphore() = default;
    bool signal() { return m_semaphore.release(); }
    // ms < 0 waits without limit; true when the wait succeeded.
    bool wait(std::int32_t ms) { return m_semaphore.wait(ms); }
    platform::Semaphore* getHandle() { return &m_semaphore; }

private:
    platform::Semaphore m_semaphore;
};

class FwOsEventFlag {
public:
    FW_USE_MEMORY_MANAGER
    virtual ~FwOsEventFlag() = default;
    void signal() { m_flag.signal(); }
    void reset() { m_flag.reset(); }
    // -1 waits without limit; 0 (platform::kWaitSignalled) when signalled.
    std::uint32_t wait(std::int32_t ms) { return m_flag.wait(ms); }
    platform::EventFlag* getHandle() { return &m_flag; }

private:
    platform::EventFlag m_flag;
};
