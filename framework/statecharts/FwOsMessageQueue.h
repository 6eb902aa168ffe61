#pragma once
// The event queue under a framework thread: a ring of event pointers with its own mutex and a
// not-empty flag. Any thread may put; the owning thread gets and pends. A growable queue never
// refuses (it grows), a fixed one of size n holds n - 1 events.
// Lock order: the queue's mutex, then its flag's (put signals and get resets under the queue's
// mutex). A put is done with the queue when its unlock returns, so the owner may delete the
// queue as soon as it has taken the event.
#include "framework/statecharts/FwAllocator.h"
#include "framework/statecharts/FwMemoryManager.h"

#include <cstdint>
#include <vector>

class FwEvent;
class FwReactive;
class FwOsMutex;
class FwOsEventFlag;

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
    std::uint32_t getSlotCount() const { return static_cast<std::uint32_t>(m_slots.size()); }

private:
    void grow();

    FwEventList m_slots;
    std::uint32_t m_head = 0;
    std::uint32_t m_tail = 0;
    bool m_growable;
    FwOsMutex* m_mutex;
    FwOsEventFlag* m_notEmpty;
};
