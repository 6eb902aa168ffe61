#pragma once
// A timeout: an event with id -2 for a reactive object, put into the object's thread queue by
// the timer manager when its delay has passed. Blocks come from FwTimeoutPool.
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>

class FwDelay;

class FwTimeoutEvent : public FwEvent {
public:
    // Free means delete (0) or hand back to the destination's releaseTimeout (1).
    static constexpr std::uint32_t kDisposeDelete = 0;
    static constexpr std::uint32_t kDisposeRelease = 1;
    // The timeout id reserved for FwDelay.
    static constexpr std::int32_t kDelayTimeoutId = -1;

    FwTimeoutEvent(std::int32_t timeoutId, std::int32_t delayMs, FwReactive* destination);
    ~FwTimeoutEvent() override;

    // Null when the pool cannot provide a block.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* memory, std::size_t size) noexcept;

    void freeEvent() override;

    std::int16_t getTimeoutId() const { return static_cast<std::int16_t>(m_timeoutId); }
    void setTimeoutId(std::int32_t timeoutId) { m_timeoutId = timeoutId; }
    std::int32_t getDelay() const { return m_delayMs; }
    std::uint32_t getDueTime() const { return m_dueTime; }
    void setDueTime(std::uint32_t dueTime) { m_dueTime = dueTime; }
    // The scheduler's count of the timeouts set before it: of equal due times the lower fires first.
    std::uint32_t getOrder() const { return m_order; }
    void setOrder(std::uint32_t order) { m_order = order; }
    std::uint32_t getDisposalMode() const { return m_disposalMode; }
    void setDisposalMode(std::uint32_t mode) { m_disposalMode = mode; }
    FwDelay* getDelayObject() const { return m_delay; }
    void setDelayObject(FwDelay* delay) { m_delay = delay; }

private:
    void* m_link = nullptr;
    std::int32_t m_timeoutId;
    std::int32_t m_delayMs;
    std::uint32_t m_dueTime = 0;
    std::uint32_t m_order = 0;
    std::uint32_t m_disposalMode = kDisposeDelete;
    FwDelay* m_delay = nullptr;
};

// The static pool of timeout blocks. It grows by a number of blocks at a time (0 before the
// timer manager sets it) and never gives memory back. Protected by its own mutex.
class FwTimeoutPool {
public:
    static FwTimeoutPool& instance();

    // Any size but that of FwTimeoutEvent (and 0) goes to the framework memory manager.
    void* allocate(std::size_t size);
    void release(void* block, std::size_t size);
    void setGrowth(std::uint32_t blocks);
    std::uint32_t getGrowth() const;
    // Blocks on the free list, for tests.
    std::uint32_t getFreeCount() const;

private:
    FwTimeoutPool() = default;
    struct State;
    State* m_state = nullptr;
};

// A blocking wait measured on the timer manager's clock. The waiting thread counts as idle.
class FwDelay {
public:
    explicit FwDelay(std::int32_t ms);
    void expire();

private:
    class FwOsEventFlag* m_flag = nullptr;
};
