#pragma once
// The timer manager: pending timeouts in a heap ordered by due time, delivered timeouts in a list
// so that they can still be cancelled while queued, and a clock advanced by a tick source, either
// in real time (a fixed tick) or in simulated time (the clock jumps to the next due time whenever
// no framework thread is dispatching). One static object.
// In real time the tick source may sleep through ticks that have no timeout due (it asks the
// manager's horizon) and deliver them later in a burst: the time read and the due times set count
// the ticks that fell due but are not delivered yet, and a timeout due before the source would
// wake asks it for its tick.
#include "framework/statecharts/FwAllocator.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class FwOsMutex;
class FwReactive;
class FwTickClock;
class FwTickTimer;
class FwTimeoutEvent;

class FwTimeoutScheduler {
public:
    // Only the first call acts: creates the manager and starts it. Later calls return null, until
    // the manager is destroyed (the framework's end): the next call makes a new one.
    static FwTimeoutScheduler* initInstance(std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime);
    // Creates the manager on the first call with a non-negative tick; null once it was destroyed,
    // until initInstance makes a new one.
    static FwTimeoutScheduler* instance(std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime);
    static FwTimeoutScheduler* existingInstance();
    // Destroys the manager; instance answers null from then on.
    static void destroyInstance();

    virtual ~FwTimeoutScheduler();
    virtual void start();
    virtual void deliverTimeout(FwTimeoutEvent* timeout);

    // Schedules the timeout at current time + its delay. False (and the timeout freed) when the
    // manager is not started or the heap is full.
    bool setTimeout(FwTimeoutEvent* timeout);
    // Cancels the reactive's timeout of that id, or all of them with -4.
    void cancelTimeouts(std::int32_t timeoutId, FwReactive* reactive);
    FwTimeoutEvent* findDeliveredTimeout(std::int32_t timeoutId, FwReactive* reactive);
    void removeDeliveredTimeout(FwTimeoutEvent* timeout);

    // The tick source's callback (argument: the manager).
    static void onTick(void* scheduler);
    void tick();
    // The tick source's work horizon (argument: the manager): ticks until the first pending
    // timeout falls due, FwTickTimer::kNoWork with none.
    static std::uint32_t onHorizon(void* scheduler);

    // Simulated time helpers.
    void advanceTime(std::uint32_t total, std::uint32_t step);
    void jumpToNextTimeout();
    void setCurrentTime(std::uint32_t time);

    std::uint32_t getCurrentTime() const;
    std::uint32_t getTickTime() const { return m_tickMs; }
    std::uint32_t getPendingCount() const;
    std::uint32_t getDeliveredCount() const;
    bool isRealTime() const { return m_realTime; }

    // Framework threads currently dispatching: a thread adds 1 before it dispatches and takes it
    // off when it waits. Only simulated time reads the count (its clock jumps while no thread
    // dispatches), so only there is it counted: in real time the threads woken by one tick
    // would otherwise all write the same counter on every wake-up.
    void countBusy(std::int32_t delta)
    {
        if (!m_realTime) {
            m_busyCount.fetch_add(delta, std::memory_order_relaxed);
        }
    }
    std::int32_t getBusyCount() const { return m_busyCount.load(std::memory_order_relaxed); }

private:
    FwTimeoutScheduler(std::uint32_t tickMs, std::uint32_t maxTimeouts, bool realTime);

    using TimeoutArray = std::vector<FwTimeoutEvent*, FwAllocator<FwTimeoutEvent*>>;

    void processExpired();
    bool heapInsert(FwTimeoutEvent* timeout);
    void heapRemoveTop();
    void heapRemoveAt(std::uint32_t index);
    // The heap's order: the earlier due time, and of equal ones the timeout set first.
    static bool firesBefore(const FwTimeoutEvent* first, const FwTimeoutEvent* second);
    void siftUp(std::uint32_t index);
    void siftDown(std::uint32_t index);
    std::uint32_t heapFind(FwReactive* destination, std::int32_t timeoutId) const;
    std::uint32_t owedTicksLocked() const;
    std::uint32_t ticksUntilLocked(std::uint32_t dueTime) const;
    void appendDelivered(FwTimeoutEvent* timeout);
    bool removeDeliveredLocked(FwTimeoutEvent* timeout);

    FwTickTimer* m_tickSource = nullptr;
    std::shared_ptr<FwTickClock> m_tickClock; // null: the source owes no ticks
    TimeoutArray m_heap;                      // used from index 1
    std::uint32_t m_heapCapacity;             // maximum timeouts + 1
    std::uint32_t m_heapCount = 0;
    TimeoutArray m_delivered;
    FwOsMutex* m_mutex = nullptr;
    std::uint32_t m_tickMs;
    std::uint32_t m_currentTime = 0;
    std::uint32_t m_setCount = 0; // timeouts set so far: the order of equal due times
    std::uint64_t m_ticks = 0;    // delivered by the tick source, in real time
    bool m_realTime;
    std::atomic<std::int32_t> m_busyCount{0};
};
