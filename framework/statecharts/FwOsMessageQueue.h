#pragma once
// The event queue under a framework thread: a ring of event pointers with its own mutex, on which
// the owner waits while the ring is empty. Any thread may put; the owning thread gets and pends.
// A growable queue never refuses (it grows), a fixed one of size n holds n - 1 events.
// The owning thread's puts to itself skip the mutex: while the shared ring is empty they go to a
// ring of the owner's own, which the owner empties first (see NOTE 3).
// One lock: the queue's mutex is the innermost lock of the framework; nothing that can take
// another lock or call out runs under it. A put wakes a waiting owner after it has released the
// mutex, so that the owner does not wake only to block on it; the queue's destructor waits for
// such wake-ups to be done, so the owner may still delete the queue as soon as it has taken the
// event (see NOTE 4).
#include "framework/statecharts/FwAllocator.h"
#include "framework/statecharts/FwMemoryManager.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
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

    // While one lives on a thread, the wake-ups that the thread's puts owe to waiting owners are
    // held back until it ends. A thread that queues events while it holds locks that the woken
    // owners take at once (the tick, under the locks of the timeouts and the message timers)
    // thus wakes them once it has let go of those locks, instead of waking them only to block.
    // Only the outermost one on a thread holds; past kMaxHeld queues a put wakes at once.
    class HeldWakes {
    public:
        HeldWakes();
        ~HeldWakes();
        HeldWakes(const HeldWakes&) = delete;
        HeldWakes& operator=(const HeldWakes&) = delete;

    private:
        friend class FwOsMessageQueue;
        static constexpr std::size_t kMaxHeld = 32;

        // Takes over the wake-up the queue owes (false when there is no room for it).
        bool hold(FwOsMessageQueue* queue);
        // The queue goes away on this thread: its wake-up is dropped.
        void forget(FwOsMessageQueue* queue);

        bool m_outermost;
        std::size_t m_count = 0;
        FwOsMessageQueue* m_queues[kMaxHeld];
    };

private:
    struct PendingCancel;

    // After a put that found the owner waiting, with the mutex released.
    void wakeOwner();
    void notifyOwner();

    bool putQueued(FwEvent* event, std::int32_t flag);
    FwEvent* takeQueued();
    bool hasPendingCancels() const { return m_cancelRequests.load(std::memory_order_acquire) != m_cancelsApplied; }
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
    // Wake-ups still to be done by puts that have released the mutex (or hold them back): counted
    // up under the mutex, down once the owner is notified; the destructor waits for 0.
    std::atomic<std::uint32_t> m_wakers{0};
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
