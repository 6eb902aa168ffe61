#pragma once
// The event queue under a framework thread: a ring of event pointers with its own mutex, on which
// the owner waits while the ring is empty. Any thread may put; the owning thread gets and pends.
// A growable queue never refuses (it grows), a fixed one of size n holds n - 1 events.
// One lock: the queue's mutex is the innermost lock of the framework; nothing that can take
// another lock or call out runs under it. A put is done with the queue when its unlock returns
// (it wakes the owner while it holds the mutex), so the owner may delete the queue as soon as it
// has taken the event.
#include "framework/statecharts/FwAllocator.h"
#include "framework/statecharts/FwMemoryManager.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class FwEvent;
class FwReactive;

using FwEventList = std::vector<FwEvent*, FwAllocator<FwEvent*>>;

class FwOsMessageQueue {
public:
    FW_USE_MEMORY_MANAGER

    FwOsMessageQueue(bool growable, std::uint32_t size);
    virtual ~FwOsMessageQueue();

    FwOsMessageQueue(const FwOsMessageQueue&) = delete;
    FwOsMessageQueue& operator=(const FwOsMessageQueue&) = delete;

    // False when a fixed queue is full. The flag word is not used.
    bool put(FwEvent* event, std::int32_t flag = 0);
    // The oldest event, or null (never blocks).
    FwEvent* get();
    bool isEmpty();
    bool isFull();
    // Blocks while the queue is empty; used after a get found it empty.
    void pend();
    // Appends the queued events, oldest first; the queue is not changed.
    void getMessageList(FwEventList& list);
    // Cancels every queued event for the reactive, under the queue's mutex, so that the owning
    // thread cannot take one of them at the same moment.
    void cancelEventsFor(FwReactive* destination);
    std::uint32_t getSlotCount();

private:
    bool isFullLocked() const { return (m_tail + 1) % m_slots.size() == m_head; }
    void setCountLocked(std::uint32_t count) { m_count.store(count, std::memory_order_release); }

    FwEventList m_slots;
    std::uint32_t m_head = 0;
    std::uint32_t m_tail = 0;
    bool m_growable;
    std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    bool m_ownerWaiting = false; // under the mutex
    // The events in the ring. Changed under the mutex; read without it by the owner, whose get
    // of an empty queue then takes no lock (see NOTE 1).
    std::atomic<std::uint32_t> m_count{0};
};
