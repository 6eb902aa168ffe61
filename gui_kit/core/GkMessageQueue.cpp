/*
 * Keeps pending messages in a deque and armed timers in a linked list, and joins the two on each
 * tick. SetTimer takes a record from a fixed pool and links it in; TimerTick counts the records
 * down and passes each expiry through Fold, so an owner that is slow to receive finds one pending
 * message per timer instead of a backlog. Records return to the pool when a one-shot timer fires
 * or KillTimer removes it.
 */
#include "gui_kit/core/GkMessageQueue.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/core/GkTimer.h"
#include "gui_kit/core/GkTrace.h"

#include <algorithm>
#include <cstdio>
#include <new>

GkMessageQueue::~GkMessageQueue()
{
    // Things deleted after their queue must not reach it.
    if (GkThing::GetMessageQueue() == this) {
        GkThing::SetMessageQueue(nullptr);
    }
    // Armed and free records all lie in this one block, so neither list needs walking.
    delete[] m_pool;
}

void GkMessageQueue::Push(const GkMessage& message)
{
    m_pending.push_back(message);
}

void GkMessageQueue::Receive(GkMessage& message)
{
    if (m_pending.empty()) {
        // Since the manager is not the source, its Message answers kTerminate at once, which ends
        // Execute.
        message = GkMessage(GkThing::GetPresentationManager(), GkMessage::kTerminate);
        return;
    }
    message = m_pending.front();
    m_pending.pop_front();
}

bool GkMessageQueue::FoldsInto(const GkMessage& message, const GkMessage& pending)
{
    return pending.type == message.type && pending.target == message.target && pending.data == message.data;
}

bool GkMessageQueue::EndsFold(const GkMessage& message, const GkMessage& pending)
{
    return message.type == GkMessage::kPointerMove &&
           (pending.type == GkMessage::kPointerDown || pending.type == GkMessage::kPointerUp);
}

void GkMessageQueue::Fold(const GkMessage& message)
{
    GkMessage* into = nullptr;
    for (GkMessage& pending : m_pending) {
        if (EndsFold(message, pending)) {
            // With move, press, move pending, a new move drops the first candidate at the press
            // and overwrites the second move.
            into = nullptr;
        } else if (into == nullptr && FoldsInto(message, pending)) {
            into = &pending;
        }
    }
    if (into != nullptr) {
        *into = message;
        return;
    }
    Push(message);
}

void GkMessageQueue::Purge(const GkThing* target)
{
    // Armed timers of the target are untouched and can still queue messages for it until
    // KillTimer.
    std::erase_if(m_pending, [target](const GkMessage& pending) { return pending.target == target; });
}

void GkMessageQueue::SetTimer(GkThing* owner, std::uint16_t id, std::int32_t count, std::int32_t reset)
{
    for (GkTimer* timer = m_timers; timer != nullptr; timer = timer->next) {
        if (timer->owner == owner && timer->id == id) {
            // Re-arming needs no free record, so it works even when the pool is used up.
            timer->count = count;
            timer->reset = reset;
            return;
        }
    }
    GkTimer* timer = TakeRecord();
    if (timer == nullptr) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "GkMessageQueue::SetTimer: all %d timers are armed; timer %u of thing %u is not armed",
                      kTimerPoolSize, static_cast<unsigned>(id), owner != nullptr ? owner->Id() : 0U);
        GkTrace::g_trace.line(TCSI::kTraceError, text);
        return;
    }
    timer->owner = owner;
    timer->id = id;
    timer->count = count;
    timer->reset = reset;
    timer->next = m_timers;
    m_timers = timer;
}

void GkMessageQueue::KillTimer(const GkThing* owner, std::uint16_t id)
{
    // Pointing at the link rather than the record lets the first timer be unlinked like any other.
    GkTimer** link = &m_timers;
    while (*link != nullptr) {
        GkTimer* timer = *link;
        if (timer->owner != owner || (id != 0 && timer->id != id)) {
            link = &timer->next;
            continue;
        }
        *link = timer->next;
        // The record must be unlinked first, because GiveBack overwrites its next pointer.
        GiveBack(timer);
        if (id != 0) {
            return;
        }
    }
}

void GkMessageQueue::TimerTick()
{
    GkTimer** link = &m_timers;
    while (*link != nullptr) {
        GkTimer* timer = *link;
        // A count of 0 or less never reaches 0 again; it is left as it is (see NOTE 1).
        if (timer->count <= 0 || --timer->count != 0) {
            link = &timer->next;
            continue;
        }
        GkMessage message(timer->owner, GkMessage::kTimer);
        // An id above 32767 arrives negative: 40000 becomes -25536.
        message.data = static_cast<std::int16_t>(timer->id);
        Fold(message);
        if (timer->reset > 0) {
            // Count 3 with reset 2 fires on ticks 3, 5, 7 and so on.
            timer->count = timer->reset;
            link = &timer->next;
            continue;
        }
        *link = timer->next;
        GiveBack(timer);
    }
}

int GkMessageQueue::TimerCount() const
{
    int count = 0;
    for (const GkTimer* timer = m_timers; timer != nullptr; timer = timer->next) {
        ++count;
    }
    return count;
}

GkTimer* GkMessageQueue::TakeRecord()
{
    if (m_pool == nullptr) {
        m_pool = new (std::nothrow) GkTimer[kTimerPoolSize];
        // A failed allocation leaves m_pool null, so the next call tries again.
        if (m_pool == nullptr) {
            return nullptr;
        }
        for (int index = 0; index < kTimerPoolSize; ++index) {
            m_pool[index].freeLink = index + 1 < kTimerPoolSize ? &m_pool[index + 1] : nullptr;
        }
        m_free = m_pool;
    }
    // Null here means that every record is armed.
    GkTimer* timer = m_free;
    if (timer != nullptr) {
        m_free = timer->freeLink;
        timer->freeLink = nullptr;
    }
    return timer;
}

void GkMessageQueue::GiveBack(GkTimer* timer)
{
    *timer = GkTimer();
    // The last record returned is the first one reused.
    timer->freeLink = m_free;
    m_free = timer;
}

// NOTE 1: a timer armed with a count of 0 or less never fires: counting it down further would
// only bring it nearer to the wrap of the 32-bit count, after which it would fire once.
