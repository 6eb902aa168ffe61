#pragma once
// The event queue under a framework thread: a ring of event pointers with its own mutex, on which
// the owner waits while the ring is empty. Any thread may put; the owning thread gets and pends.
// A growable queue never refuses (it grows), a fixed one of size n holds n - 1 events.
// The owning thread's puts to itself skip the mutex: while the shared ring is empty they go to a
// ring of the owner's own, which the owner empties first (see NOTE 3).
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

// Its address tells the calling thread from any other, at the cost of a thread-pointer offset.
inline constinit thread_local char t_fwQueueThreadMark = 0;

using FwEventList = std::vector<FwEvent*, FwAllocator<FwEvent*>>;

class FwOsMessageQueue {
public:
    FW_USE_MEMORY_MANAGER

    FwOsMessageQueue(bool growable, std::uint32_t size);
    virtual ~FwOsMessageQueue();

    FwOsMessageQueue(const FwOsMessageQueue&) = delete;
    FwOsMessageQueue& operator=(const FwOsMessageQueue&) = delete;

    // False when a fixed queue is full. The flag word is not used.
    bool put(FwEvent* event, std::int32_t flag = 0)
    {
        // The owner's way while the shared ring is empty (NOTE 3 in the .cpp), inline.
        if (isOwnedByCallingThread() && m_growable && m_count.load(std::memory_order_acquire) == 0 &&
            !hasPendingCancels() && m_ownTail < m_own.size()) {
            m_own[m_ownTail++] = event;
            m_ownCount.store(m_ownTail - m_ownHead, std::memory_order_relaxed);
            return true;
        }
        return putQueued(event, flag);
    }
    // The oldest event, or null (never blocks). Called by the owner, or by anyone once the owner
    // has stopped taking events.
    FwEvent* get()
    {
        const std::uint32_t own = m_ownCount.load(std::memory_order_relaxed);
        if (own != 0 && !hasPendingCancels()) {
            FwEvent* event = m_own[m_ownHead];
            m_own[m_ownHead++] = nullptr;
            if (m_ownHead == m_ownTail) {
                m_ownHead = m_ownTail = 0;
            }
            m_ownCount.store(m_ownTail - m_ownHead, std::memory_order_relaxed);
            return event;
        }
        if (own == 0 && m_count.load(std::memory_order_acquire) == 0) {
            return nullptr;
        }
        return takeQueued();
    }
    bool isEmpty();
    bool isFull();
    // Blocks while the queue is empty; used after a get found it empty.
    void pend();
    // Appends the queued events, oldest first; the queue is not changed. Another thread than the
    // owner is not shown the events the owner has queued for itself and takes before it waits.
    void getMessageList(FwEventList& list);
    // Cancels every queued event for the reactive, under the queue's mutex, so that the owning
    // thread cannot take one of them at the same moment. The owner's own events are cancelled by
    // the owner before it takes or queues its next one (see NOTE 3).
    void cancelEventsFor(FwReactive* destination);
    std::uint32_t getSlotCount();

    // Makes the calling thread the one whose puts to itself skip the mutex (the thread that runs
    // the loop, see FwThread::dispatchQueuedEvents). The events an earlier owner queued for
    // itself move ahead of the shared ones: that owner must neither put nor get any more.
    void claimOwnership()
    {
        if (!isOwnedByCallingThread()) {
            setOwner(&t_fwQueueThreadMark);
        }
    }
    // The owner lets go: its own events move ahead of the shared ones, for the next owner.
    void releaseOwnership() { setOwner(nullptr); }
    bool isOwnedByCallingThread() const { return m_owner.load(std::memory_order_relaxed) == &t_fwQueueThreadMark; }

private:
    struct PendingCancel;

    bool putQueued(FwEvent* event, std::int32_t flag);
    FwEvent* takeQueued();
    bool hasPendingCancels() const
    {
        return m_cancelRequests.load(std::memory_order_acquire) != m_cancelsApplied;
    }
    void putOwn(FwEvent* event);
    void makeOwnRoom();
    FwEvent* getOwn();
    // Cancels the owner's own events for the destination; owner only.
    void cancelOwn(FwReactive* destination);
    // Applies the cancellations other threads asked for since the last look; owner only.
    void applyPendingCancels()
    {
        if (hasPendingCancels()) {
            takePendingCancels();
        }
    }
    void takePendingCancels();
    void setOwner(const void* owner);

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

    // The owner's own ring: events from m_ownHead to m_ownTail, oldest first. Only the owner
    // touches it; m_ownCount mirrors its length for other threads.
    std::atomic<const void*> m_owner{nullptr}; // a mark of the owning thread, or null
    FwEventList m_own;
    std::uint32_t m_ownHead = 0;
    std::uint32_t m_ownTail = 0;
    std::atomic<std::uint32_t> m_ownCount{0};
    // Cancellations by other threads that the owner has still to apply to its own ring: the list
    // under the mutex, its request count bumped under it too, the count the owner last applied.
    PendingCancel* m_pendingCancels = nullptr;
    std::atomic<std::uint32_t> m_cancelRequests{0};
    std::uint32_t m_cancelsApplied = 0;
};
