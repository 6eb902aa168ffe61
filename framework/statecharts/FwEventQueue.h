/*
 * Forwards the queue operations unchanged to an OS message queue, which decides blocking, growth
 * and thread ownership; this class adds the lifetime of that queue.
 */
#pragma once
// The event queue of a framework thread: a thin object over one OS message queue.
#include "framework/statecharts/FwOsMessageQueue.h"

#include <cstdint>

class FwEventQueue {
public:
    FW_USE_MEMORY_MANAGER

    FwEventQueue(bool growable, std::uint32_t size);
    virtual ~FwEventQueue();

    // A copy would delete the same OS queue a second time.
    FwEventQueue(const FwEventQueue&) = delete;
    FwEventQueue& operator=(const FwEventQueue&) = delete;

    bool put(FwEvent* event, std::int32_t flag) { return m_queue->put(event, flag); }
    FwEvent* get() { return m_queue->get(); }
    bool isEmpty() { return m_queue->isEmpty(); }
    bool isFull() { return m_queue->isFull(); }
    void pend() { m_queue->pend(); }
    void getMessageList(FwEventList& list) { m_queue->getMessageList(list); }
    void cancelEventsFor(FwReactive* destination) { m_queue->cancelEventsFor(destination); }
    void claimOwnership() { m_queue->claimOwnership(); }
    void releaseOwnership() { m_queue->releaseOwnership(); }
    bool isOwnedByCallingThread() const { return m_queue->isOwnedByCallingThread(); }
    std::int32_t placeholderQuery() const { return 0; }

private:
    // Owned from construction to destruction; the forwarding calls rely on it being non-null.
    FwOsMessageQueue* m_queue;
};
