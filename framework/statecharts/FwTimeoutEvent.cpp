/*
 * Gives timeout events their memory and their way out, and builds the blocking delay on them.
 * Blocks come from a process-wide free list that grows by chunks; when an event is deleted, its
 * destructor first takes it off the scheduler's delivered list, then operator delete puts its
 * block back on the free list. A delay sets a timeout without a destination and sleeps on a flag
 * until the scheduler calls expire().
 */
#include "framework/statecharts/FwTimeoutEvent.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTimeoutScheduler.h"

#include <mutex>
#include <vector>

#include <sanitizer/asan_interface.h>

FwTimeoutEvent::FwTimeoutEvent(std::int32_t timeoutId, std::int32_t delayMs, FwReactive* destination)
    : FwEvent(kTimeoutEventId, destination), m_timeoutId(timeoutId), m_delayMs(delayMs)
{
}

FwTimeoutEvent::~FwTimeoutEvent()
{
    // destroyInstance clears the instance pointer before it deletes the scheduler, so timeouts
    // deleted by the scheduler's destructor skip this step and do not touch its mutex, which is
    // gone by then.
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        scheduler->removeDeliveredTimeout(this);
    }
    m_link = nullptr;
}

void* FwTimeoutEvent::operator new(std::size_t size) noexcept
{
    return FwTimeoutPool::instance().allocate(size);
}

void FwTimeoutEvent::operator delete(void* memory, std::size_t size) noexcept
{
    FwTimeoutPool::instance().release(memory, size);
}

void FwTimeoutEvent::freeEvent()
{
    if (m_disposalMode == kDisposeDelete) {
        delete this;
    } else if (m_disposalMode == kDisposeRelease && getDestination() != nullptr) {
        getDestination()->releaseTimeout(this);
    }
}

struct FwTimeoutPool::State {
    mutable std::mutex mutex;
    void* freeList = nullptr;
    std::uint32_t growth = 0;
    std::uint32_t freeCount = 0;
    std::vector<void*> chunks; // kept so that the memory stays reachable
};

namespace {
// A free block's first word links it to the next free block.
void* nextOf(void* block)
{
    void* next;
    __builtin_memcpy(&next, block, sizeof next);
    return next;
}
void setNext(void* block, void* next)
{
    __builtin_memcpy(block, &next, sizeof next);
}
constexpr std::size_t kBlockSize = sizeof(FwTimeoutEvent);
} // namespace

FwTimeoutPool& FwTimeoutPool::instance()
{
    // Never destroyed: timeouts may be freed while the process exits.
    static FwTimeoutPool* pool = [] {
        auto* created = new FwTimeoutPool;
        created->m_state = new State;
        return created;
    }();
    return *pool;
}

void* FwTimeoutPool::allocate(std::size_t size)
{
    if (size != kBlockSize && size != 0) {
        return FwMemoryManager::getMemoryManager()->allocate(size);
    }
    std::lock_guard lock(m_state->mutex);
    if (m_state->freeList == nullptr) {
        // With the growth still 0 the answer is null; operator new is noexcept, so the new
        // expression then yields null without running the constructor.
        if (m_state->growth < 1) {
            return nullptr;
        }
        auto* chunk =
            static_cast<unsigned char*>(FwMemoryManager::getMemoryManager()->allocate(m_state->growth * kBlockSize));
        if (chunk == nullptr) {
            return nullptr;
        }
        m_state->chunks.push_back(chunk);
        for (std::uint32_t i = 0; i < m_state->growth; ++i) {
            unsigned char* block = chunk + i * kBlockSize;
            // With a growth of 3 the links run from block 0 to 1 to 2 to null, and the chunk's
            // start becomes the list head.
            setNext(block, i + 1 < m_state->growth ? chunk + (i + 1) * kBlockSize : nullptr);
        }
        m_state->freeList = chunk;
        m_state->freeCount += m_state->growth;
        // Poisoned after the links are written; a block is unpoisoned again before its link is
        // read below.
        ASAN_POISON_MEMORY_REGION(chunk, m_state->growth * kBlockSize);
    }
    void* block = m_state->freeList;
    ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
    m_state->freeList = nextOf(block);
    --m_state->freeCount;
    return block;
}

void FwTimeoutPool::release(void* block, std::size_t size)
{
    if (block == nullptr) {
        return;
    }
    if (size != kBlockSize && size != 0) {
        FwMemoryManager::getMemoryManager()->deallocate(block, size);
        return;
    }
    std::lock_guard lock(m_state->mutex);
    // The link overwrites the block's first word, so it has to be written before the block is
    // poisoned.
    setNext(block, m_state->freeList);
    m_state->freeList = block;
    ++m_state->freeCount;
    // A released block is poisoned, so that a use after release is caught.
    ASAN_POISON_MEMORY_REGION(block, kBlockSize);
}

void FwTimeoutPool::setGrowth(std::uint32_t blocks)
{
    std::lock_guard lock(m_state->mutex);
    m_state->growth = blocks;
}

std::uint32_t FwTimeoutPool::getGrowth() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->growth;
}

std::uint32_t FwTimeoutPool::getFreeCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->freeCount;
}

FwDelay::FwDelay(std::int32_t ms)
{
    FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance();
    // Without a scheduler the delay returns at once instead of waiting.
    if (scheduler == nullptr) {
        return;
    }
    // The flag is created and reset before the timeout is set, because the timeout may expire
    // before this thread reaches wait().
    m_flag = FwOsServiceFactory::instance().createEventFlag();
    m_flag->reset();
    auto* timeout = new FwTimeoutEvent(FwTimeoutEvent::kDelayTimeoutId, ms, nullptr);
    if (timeout != nullptr) {
        timeout->setDelayObject(this);
        scheduler->setTimeout(timeout);
        // The waiting thread does not dispatch: simulated time may jump past the delay.
        scheduler->countBusy(-1);
        m_flag->wait(-1);
        scheduler->countBusy(+1);
    }
    delete m_flag;
    m_flag = nullptr;
}

// The scheduler calls this with its mutex held, on whichever thread moves the time on.
void FwDelay::expire()
{
    if (m_flag != nullptr) {
        m_flag->signal();
    }
}
