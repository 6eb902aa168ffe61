#include "framework/statecharts/FwOsMessageQueue.h"

#include "framework/statecharts/FwEvent.h"

#include <algorithm>
#include <thread>
#include <utility>

// A cancellation asked by another thread than the owner, for the owner's own ring.
struct FwOsMessageQueue::PendingCancel {
    FW_USE_MEMORY_MANAGER
    FwReactive* destination;
    PendingCancel* next;
};

namespace {

// Keeps the events that may still be dispatched to the destination's memory out of a run of
// slots: those the loop frees are marked cancelled (it frees them undispatched), those it does
// not free (embedded in their destination, such as its start event) are taken out, as they may
// die with it. Answers the end of the kept run.
std::uint32_t cancelInRun(FwEventList& slots, std::uint32_t begin, std::uint32_t end, FwReactive* destination)
{
    std::uint32_t kept = begin;
    for (std::uint32_t i = begin; i != end; ++i) {
        FwEvent* event = slots[i];
        if (event->getDestination() == destination) {
            if (!event->getDeleteAfterConsume()) {
                continue;
            }
            event->setId(FwEvent::kCancelledEventId);
        }
        slots[kept++] = event;
    }
    std::fill(slots.begin() + kept, slots.begin() + end, nullptr);
    return kept;
}

// The outermost HeldWakes of the calling thread, or null.
constinit thread_local FwOsMessageQueue::HeldWakes* t_heldWakes = nullptr;

} // namespace

FwOsMessageQueue::HeldWakes::HeldWakes() : m_outermost(t_heldWakes == nullptr)
{
    if (m_outermost) {
        t_heldWakes = this;
    }
}

FwOsMessageQueue::HeldWakes::~HeldWakes()
{
    if (!m_outermost) {
        return;
    }
    t_heldWakes = nullptr;
    for (std::size_t i = 0; i < m_count; ++i) {
        m_queues[i]->notifyOwner();
    }
}

bool FwOsMessageQueue::HeldWakes::hold(FwOsMessageQueue* queue)
{
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_queues[i] == queue) {
            // Its wake-up is held already, and keeps the queue alive until it is done.
            queue->m_wakers.fetch_sub(1, std::memory_order_release);
            return true;
        }
    }
    if (m_count == kMaxHeld) {
        return false;
    }
    m_queues[m_count++] = queue;
    return true;
}

void FwOsMessageQueue::HeldWakes::forget(FwOsMessageQueue* queue)
{
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_queues[i] == queue) {
            m_queues[i] = m_queues[--m_count];
            queue->m_wakers.fetch_sub(1, std::memory_order_release);
            return;
        }
    }
}

FwOsMessageQueue::FwOsMessageQueue(bool growable, std::uint32_t size)
    : m_slots(size == 0 ? 1 : size, nullptr), m_growable(growable)
{
}

FwOsMessageQueue::~FwOsMessageQueue()
{
    // A put that woke the owner may still be notifying; one held back on this thread never will.
    if (t_heldWakes != nullptr) {
        t_heldWakes->forget(this);
    }
    while (m_wakers.load(std::memory_order_acquire) != 0) {
        std::this_thread::yield();
    }
    for (PendingCancel* pending = m_pendingCancels; pending != nullptr;) {
        delete std::exchange(pending, pending->next);
    }
}

void FwOsMessageQueue::wakeOwner()
{
    if (t_heldWakes != nullptr && t_heldWakes->hold(this)) {
        return;
    }
    notifyOwner();
}

void FwOsMessageQueue::notifyOwner()
{
    m_notEmpty.notify_one();
    m_wakers.fetch_sub(1, std::memory_order_release);
}

bool FwOsMessageQueue::putQueued(FwEvent* event, std::int32_t)
{
    // The owner's event goes behind every event in the queue when the shared ring is empty: its
    // own ring then holds all of them (NOTE 3). A fixed queue keeps its one bounded ring.
    if (m_growable && isOwnedByCallingThread() && m_count.load(std::memory_order_acquire) == 0) {
        putOwn(event);
        return true;
    }
    for (;;) {
        std::size_t count = 0;
        {
            std::unique_lock lock(m_mutex);
            if (!isFullLocked()) {
                m_slots[m_tail] = event;
                m_tail = static_cast<std::uint32_t>((m_tail + 1) % m_slots.size());
                // Counted before the event can be seen: once the lock is released, the owner may
                // take the event, end and delete this queue, whose destructor waits for the wake.
                const bool wake = m_ownerWaiting;
                if (wake) {
                    m_wakers.fetch_add(1, std::memory_order_relaxed);
                }
                setCountLocked(m_count.load(std::memory_order_relaxed) + 1);
                lock.unlock();
                if (wake) {
                    wakeOwner();
                }
                return true;
            }
            if (!m_growable) {
                return false;
            }
            count = m_slots.size();
        }
        // A growable ring that this event would fill grows first, to twice its slots plus one,
        // as when the tail catches up with the head. The storage is allocated and freed without
        // the lock (see NOTE 2); another put may have grown the ring meanwhile.
        FwEventList slots(2 * count + 1, nullptr);
        std::lock_guard lock(m_mutex);
        if (m_slots.size() == count) {
            const std::uint32_t queued = m_count.load(std::memory_order_relaxed);
            for (std::uint32_t i = 0; i < queued; ++i) {
                slots[i] = m_slots[(m_head + i) % count];
            }
            m_slots.swap(slots);
            m_head = 0;
            m_tail = queued;
        }
    }
}

FwEvent* FwOsMessageQueue::takeQueued()
{
    if (m_ownCount.load(std::memory_order_relaxed) != 0) {
        if (FwEvent* event = getOwn()) {
            return event;
        }
    }
    if (m_count.load(std::memory_order_acquire) == 0) {
        return nullptr;
    }
    std::lock_guard lock(m_mutex);
    if (m_head == m_tail) {
        return nullptr;
    }
    FwEvent* event = m_slots[m_head];
    m_slots[m_head] = nullptr;
    m_head = static_cast<std::uint32_t>((m_head + 1) % m_slots.size());
    setCountLocked(m_count.load(std::memory_order_relaxed) - 1);
    return event;
}

bool FwOsMessageQueue::isEmpty()
{
    return m_ownCount.load(std::memory_order_relaxed) == 0 && m_count.load(std::memory_order_acquire) == 0;
}

bool FwOsMessageQueue::isFull()
{
    if (m_growable) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    return isFullLocked();
}

void FwOsMessageQueue::pend()
{
    std::unique_lock lock(m_mutex);
    while (m_head == m_tail) {
        m_ownerWaiting = true;
        m_notEmpty.wait(lock);
        m_ownerWaiting = false;
    }
}

void FwOsMessageQueue::getMessageList(FwEventList& list)
{
    if (isOwnedByCallingThread()) {
        applyPendingCancels();
        // Growing the list may put the memory notice into the own ring (NOTE 2): the copy waits
        // until the list has room for the whole ring.
        while (list.capacity() - list.size() < m_ownTail - m_ownHead) {
            list.reserve(list.size() + (m_ownTail - m_ownHead));
        }
        list.insert(list.end(), m_own.begin() + m_ownHead, m_own.begin() + m_ownTail);
    }
    // The list grows without the lock (see NOTE 2), as far as the events then queued need.
    for (;;) {
        list.reserve(list.size() + m_count.load(std::memory_order_acquire));
        std::lock_guard lock(m_mutex);
        if (list.capacity() - list.size() < m_count.load(std::memory_order_relaxed)) {
            continue;
        }
        for (std::uint32_t i = m_head; i != m_tail; i = (i + 1) % m_slots.size()) {
            list.push_back(m_slots[i]);
        }
        return;
    }
}

std::uint32_t FwOsMessageQueue::getSlotCount()
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::uint32_t>(m_slots.size());
}

void FwOsMessageQueue::cancelEventsFor(FwReactive* destination)
{
    PendingCancel* pending = nullptr;
    if (isOwnedByCallingThread()) {
        applyPendingCancels();
        cancelOwn(destination);
    } else if (m_ownCount.load(std::memory_order_acquire) != 0) {
        // Allocated before the lock is taken (NOTE 2).
        pending = new PendingCancel{destination, nullptr};
    }
    std::lock_guard lock(m_mutex);
    if (pending != nullptr) {
        pending->next = m_pendingCancels;
        m_pendingCancels = pending;
        m_cancelRequests.fetch_add(1, std::memory_order_release);
    }
    // Events the loop frees are marked cancelled; events it does not free (those embedded in
    // their destination, such as its start event) are taken out, as they may die with it.
    std::uint32_t kept = m_head;
    std::uint32_t count = 0;
    for (std::uint32_t i = m_head; i != m_tail; i = (i + 1) % m_slots.size()) {
        FwEvent* event = m_slots[i];
        if (event->getDestination() == destination) {
            if (!event->getDeleteAfterConsume()) {
                continue;
            }
            event->setId(FwEvent::kCancelledEventId);
        }
        m_slots[kept] = event;
        kept = (kept + 1) % m_slots.size();
        ++count;
    }
    for (std::uint32_t i = kept; i != m_tail; i = (i + 1) % m_slots.size()) {
        m_slots[i] = nullptr;
    }
    m_tail = kept;
    setCountLocked(count);
}

inline void FwOsMessageQueue::putOwn(FwEvent* event)
{
    applyPendingCancels();
    if (m_ownTail == m_own.size()) {
        makeOwnRoom();
    }
    m_own[m_ownTail++] = event;
    m_ownCount.store(m_ownTail - m_ownHead, std::memory_order_relaxed);
}

void FwOsMessageQueue::makeOwnRoom()
{
    if (m_ownHead != 0) {
        std::copy(m_own.begin() + m_ownHead, m_own.begin() + m_ownTail, m_own.begin());
        std::fill(m_own.begin() + (m_ownTail - m_ownHead), m_own.begin() + m_ownTail, nullptr);
        m_ownTail -= m_ownHead;
        m_ownHead = 0;
        return;
    }
    // Full from its first slot: twice as large. A put from the memory notice of this allocation
    // may have made room already and gone first (NOTE 2); then the new storage is not needed.
    while (m_ownTail == m_own.size()) {
        const std::size_t size = m_own.size();
        FwEventList slots(2 * size + 16, nullptr);
        if (m_own.size() == size && m_ownTail == size) {
            std::copy(m_own.begin(), m_own.end(), slots.begin());
            m_own.swap(slots);
        }
    }
}

inline FwEvent* FwOsMessageQueue::getOwn()
{
    applyPendingCancels();
    if (m_ownHead == m_ownTail) {
        return nullptr;
    }
    FwEvent* event = std::exchange(m_own[m_ownHead++], nullptr);
    if (m_ownHead == m_ownTail) {
        m_ownHead = m_ownTail = 0;
    }
    m_ownCount.store(m_ownTail - m_ownHead, std::memory_order_relaxed);
    return event;
}

void FwOsMessageQueue::cancelOwn(FwReactive* destination)
{
    if (m_ownHead == m_ownTail) {
        return;
    }
    m_ownTail = cancelInRun(m_own, m_ownHead, m_ownTail, destination);
    if (m_ownHead == m_ownTail) {
        m_ownHead = m_ownTail = 0;
    }
    m_ownCount.store(m_ownTail - m_ownHead, std::memory_order_relaxed);
}

void FwOsMessageQueue::takePendingCancels()
{
    PendingCancel* pending = nullptr;
    {
        std::lock_guard lock(m_mutex);
        pending = std::exchange(m_pendingCancels, nullptr);
        m_cancelsApplied = m_cancelRequests.load(std::memory_order_relaxed);
    }
    while (pending != nullptr) {
        cancelOwn(pending->destination);
        delete std::exchange(pending, pending->next);
    }
}

void FwOsMessageQueue::setOwner(const void* owner)
{
    if (m_owner.load(std::memory_order_relaxed) == owner) {
        return;
    }
    for (;;) {
        // The new ring is allocated without the lock (NOTE 2); a put from the memory notice may
        // add to either ring meanwhile, so the sizes are checked again under the lock.
        const std::uint32_t own = m_ownTail - m_ownHead;
        FwEventList slots;
        if (own != 0) {
            slots.assign(2 * (own + m_count.load(std::memory_order_acquire)) + m_slots.size(), nullptr);
        }
        std::unique_lock lock(m_mutex);
        const std::uint32_t shared = m_count.load(std::memory_order_relaxed);
        if (own != m_ownTail - m_ownHead || (own != 0 && own + shared + 1 > slots.size())) {
            continue;
        }
        // Cancellations asked so far apply before the events move; later ones find them in the
        // shared ring.
        PendingCancel* pending = std::exchange(m_pendingCancels, nullptr);
        m_cancelsApplied = m_cancelRequests.load(std::memory_order_relaxed);
        for (PendingCancel* cancel = pending; cancel != nullptr; cancel = cancel->next) {
            cancelOwn(cancel->destination);
        }
        const std::uint32_t moved = m_ownTail - m_ownHead;
        if (moved != 0) {
            // The owner's own events were all put before every shared one (NOTE 3).
            std::copy(m_own.begin() + m_ownHead, m_own.begin() + m_ownTail, slots.begin());
            for (std::uint32_t i = 0; i < shared; ++i) {
                slots[moved + i] = m_slots[(m_head + i) % m_slots.size()];
            }
            m_slots.swap(slots);
            m_head = 0;
            m_tail = moved + shared;
            setCountLocked(moved + shared);
            std::fill(m_own.begin(), m_own.end(), nullptr);
            m_ownHead = m_ownTail = 0;
            m_ownCount.store(0, std::memory_order_relaxed);
        }
        m_owner.store(owner, std::memory_order_relaxed);
        lock.unlock();
        while (pending != nullptr) {
            delete std::exchange(pending, pending->next);
        }
        return;
    }
}

// NOTE 1: Events leave the ring only through get and cancelEventsFor, so a count of 0 read
// without the mutex can only miss events put since; the owner finds such an event with the pend
// that follows (it looks at the ring under the mutex before it waits) or with its next get. A
// count above 0 is checked again under the mutex. Sparing the lock matters: every pass of a
// thread's loop ends with a get of an empty queue.
//
// NOTE 2: Allocating may call the memory-limit callback of the counting allocator, which posts
// notices to reactive objects and so may put into this very queue on this thread. Nothing is
// allocated or freed under the mutex: the ring is whole and the mutex free while new storage is
// allocated, so such a put simply goes first.
//
// NOTE 3: A framework thread sends to its own reactive objects on every state change, and two
// lock round trips per event would cost more than the dispatch. So a put by the owning thread
// while the shared ring is empty goes to the owner's own ring, with no lock and no atomic
// read-modify-write, and get empties that ring first. Events stay strictly in the order they were
// put: every event in the own ring was put before every event in the shared ring, because the own
// ring is only added to while the shared ring is empty and get takes from the shared ring only
// once the own ring is empty. The owner's count read of 0 decides the order against a put of
// another thread at the same moment, exactly as the mutex did. Another thread cannot touch the
// own ring, so its cancellation (a reactive object deleted on another thread than its own) is
// left for the owner, which applies it before it takes or queues its next event; an event the
// owner took before that is dispatched, as one taken just before the mutex was released was.
// The own ring is always empty while the owner waits in pend, so a cancellation meant for an
// owner that waits finds nothing to do and is not even recorded (the own ring's count is 0).
//
// NOTE 4: A put that woke the owner while it held the mutex made the owner (often scheduled at
// once on the putting thread's processor) wake only to block on that mutex, and a put under
// further locks (the tick's) made it block on those next: three switches for one event. So the
// owner is notified after the mutex is released, and a HeldWakes scope lets the tick notify
// after its other locks are released too. The queue must outlive such a late notification: the
// put counts it in m_wakers under the mutex, before the owner can take the event, and the
// destructor waits until every counted notification is done. A wake-up held on the destroying
// thread itself is dropped (its owner is going).
