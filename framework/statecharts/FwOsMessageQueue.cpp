#include "framework/statecharts/FwOsMessageQueue.h"

#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwOsSync.h"

FwOsMessageQueue::FwOsMessageQueue(bool growable, std::uint32_t size)
    : m_slots(size == 0 ? 1 : size, nullptr), m_growable(growable), m_mutex(new FwOsMutex),
      m_notEmpty(new FwOsEventFlag)
{
}

FwOsMessageQueue::~FwOsMessageQueue()
{
    delete m_notEmpty;
    delete m_mutex;
}

bool FwOsMessageQueue::put(FwEvent* event, std::int32_t)
{
    m_mutex->lock();
    bool wasEmpty = m_head == m_tail;
    std::uint32_t next = (m_tail + 1) % m_slots.size();
    if (!m_growable && next == m_head) {
        m_mutex->unlock();
        return false;
    }
    m_slots[m_tail] = event;
    m_tail = next;
    if (m_growable && m_tail == m_head) {
        grow();
    }
    // Signalled under the lock: once it is released, the owning thread may take the event, end
    // and delete this queue with its flag (FwThread::cleanupThread).
    if (wasEmpty) {
        m_notEmpty->signal();
    }
    m_mutex->unlock();
    return true;
}

// The ring is full (tail caught up with head): double it plus one and lay the events out again
// from the start, oldest first.
void FwOsMessageQueue::grow()
{
    std::size_t count = m_slots.size();
    FwEventList slots(2 * count + 1, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        slots[i] = m_slots[(m_head + i) % count];
    }
    m_slots.swap(slots);
    m_head = 0;
    m_tail = static_cast<std::uint32_t>(count);
}

FwEvent* FwOsMessageQueue::get()
{
    m_mutex->lock();
    FwEvent* event = nullptr;
    if (m_head == m_tail) {
        m_notEmpty->reset();
    } else {
        event = m_slots[m_head];
        m_slots[m_head] = nullptr;
        m_head = (m_head + 1) % m_slots.size();
    }
    m_mutex->unlock();
    return event;
}

bool FwOsMessageQueue::isEmpty()
{
    m_mutex->lock();
    bool empty = m_head == m_tail;
    m_mutex->unlock();
    return empty;
}

bool FwOsMessageQueue::isFull()
{
    if (m_growable) {
        return false;
    }
    m_mutex->lock();
    bool full = (m_tail + 1) % m_slots.size() == m_head;
    m_mutex->unlock();
    return full;
}

void FwOsMessageQueue::pend()
{
    if (isEmpty()) {
        m_notEmpty->wait(-1);
    }
}

void FwOsMessageQueue::getMessageList(FwEventList& list)
{
    m_mutex->lock();
    for (std::uint32_t i = m_head; i != m_tail; i = (i + 1) % m_slots.size()) {
        list.push_back(m_slots[i]);
    }
    m_mutex->unlock();
}

void FwOsMessageQueue::cancelEventsFor(FwReactive* destination)
{
    m_mutex->lock();
    // Events the loop frees are marked cancelled; events it does not free (those embedded in
    // their destination, such as its start event) are taken out, as they may die with it.
    std::uint32_t kept = m_head;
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
    }
    for (std::uint32_t i = kept; i != m_tail; i = (i + 1) % m_slots.size()) {
        m_slots[i] = nullptr;
    }
    m_tail = kept;
    m_mutex->unlock();
}
