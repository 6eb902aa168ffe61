/*
 * Settles once per process which manager serves the framework: the first exchange on s_installed
 * wins, so a custom manager must be set before the first allocation installs the default. The
 * default manager chooses between pool and operator new by size alone.
 */
#include "framework/statecharts/FwMemoryManager.h"

#include "framework/statecharts/FwBlockPool.h"

#include <atomic>
#include <new>

FwMemoryManager* FwMemoryManager::installDefault()
{
    FwMemoryManager* fallback = FwDefaultMemoryManager::instance();
    FwMemoryManager* expected = nullptr;
    if (s_installed.compare_exchange_strong(expected, fallback)) {
        return fallback;
    }
    // The failed exchange has stored the manager that got there first in expected.
    return expected;
}

bool FwMemoryManager::setMemoryManager(FwMemoryManager* manager)
{
    FwMemoryManager* expected = nullptr;
    // The null test comes first, so a null manager leaves s_installed untouched.
    return manager != nullptr && s_installed.compare_exchange_strong(expected, manager);
}

FwDefaultMemoryManager::FwDefaultMemoryManager() : m_pool(FwBlockPool::instance()) {}

void* FwDefaultMemoryManager::allocate(std::size_t size)
{
    if (FwBlockPool::serves(size)) {
        return m_pool.allocate(size);
    }
    return ::operator new(size, std::nothrow);
}

void FwDefaultMemoryManager::deallocate(void* memory, std::size_t size)
{
    if (memory == nullptr) {
        return;
    }
    // Must mirror the test in allocate, or a block would go back to the wrong source.
    if (FwBlockPool::serves(size)) {
        m_pool.release(memory, size);
        return;
    }
    ::operator delete(memory);
}

FwDefaultMemoryManager* FwDefaultMemoryManager::instance()
{
    // Built in place on first use and never destroyed.
    alignas(FwDefaultMemoryManager) static unsigned char storage[sizeof(FwDefaultMemoryManager)];
    static FwDefaultMemoryManager* manager = new (storage) FwDefaultMemoryManager;
    return manager;
}
