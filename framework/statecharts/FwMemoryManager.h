#pragma once
// The one allocation point of the statechart framework: events, states, timeouts, OS adapter
// objects, queues and container nodes are taken from the installed manager and given back with
// their size. The default manager serves small blocks from the framework's block pool
// (FwBlockPool), which counts their bytes in the program's counting allocator as operator new
// does, and forwards larger ones to the counting allocator.
#include <atomic>
#include <cstddef>

class FwBlockPool;

class FwMemoryManager {
public:
    virtual ~FwMemoryManager() = default;
    // The memory, or null when none is available.
    virtual void* allocate(std::size_t size) = 0;
    // Gives back memory taken with allocate; null is ignored.
    virtual void deallocate(void* memory, std::size_t size) = 0;

    // The installed manager; installs the default manager when none is installed. Inline: every
    // event's allocation and release asks for it.
    static FwMemoryManager* getMemoryManager()
    {
        FwMemoryManager* manager = s_installed.load(std::memory_order_acquire);
        return manager != nullptr ? manager : installDefault();
    }
    // Installs a manager; false when one is installed already.
    static bool setMemoryManager(FwMemoryManager* manager);

private:
    static FwMemoryManager* installDefault();

    static inline std::atomic<FwMemoryManager*> s_installed{nullptr};
};

class FwDefaultMemoryManager : public FwMemoryManager {
public:
    // A size of up to FwBlockPool::kLargestBlock comes from the pool; deallocate must be given
    // the size that allocate was (every framework allocation site does).
    void* allocate(std::size_t size) override;
    void deallocate(void* memory, std::size_t size) override;
    // The process-wide default manager. It is never destroyed, so that static objects that free
    // memory late during exit still find it.
    static FwDefaultMemoryManager* instance();

private:
    FwDefaultMemoryManager();

    FwBlockPool& m_pool;
};

// Class-level operator new and delete for framework objects.
#define FW_USE_MEMORY_MANAGER                                                                                          \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return FwMemoryManager::getMemoryManager()->allocate(size);                                                    \
    }                                                                                                                  \
    static void operator delete(void* memory, std::size_t size)                                                        \
    {                                                                                                                  \
        FwMemoryManager::getMemoryManager()->deallocate(memory, size);                                                 \
    }
