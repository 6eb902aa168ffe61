#include "framework/statecharts/FwOsMessageQueue.h"

#include "framework/statecharts/FwEvent.h"

FwOsMessageQueue::FwOsMessageQueue(bool growable, std::uint32_t size)
    : m_slots(size == 0 ? 1 : size, nullptr), m_growable(growable)
{
}

FwOsMessageQueue::~FwOsMessageQueue() = default;

bool FwOsMessageQueue::put(FwEvent* event, std::int32_t)
{
    for (;;) {
        std::size_t count = 0;
        {
            std::lock_guard lock(m_mutex);
            if (!isFullLocked()) {
                m_slots[m_tail] = event;
                m_tail = static_cast<std::uint32_t>((m_tail + 1) % m_slots.size());
                setCountLocked(m_count.load(std::memory_order_relaxed) + 1);
                // Woken under the lock: once it is released, the owning thread may take the
                // event, end and delete this queue (FwThread::cleanupThread).
                if (m_ownerWaiting) {
                    m_notEmpty.notify_one();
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

FwEvent* FwOsMessageQueue::get()
{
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
    return m_count.load(std::memory_order_acquire) == 0;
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
    std::lock_guard lock(m_mutex);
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
