#pragma once
// The kit's view of the UI thread's queue of kit messages, and the owner of the kit's timers.
// Its own body is an in-process first-in first-out queue, which a headless kit (the tests) runs
// on; the UI thread's queue derives from it and puts its own list of pending messages in place of
// Push, Receive, Fold and Purge. The timers turn the ticks of the platform adapter's 50 ms window
// timer (TimerTick) into timer messages for their owners.
// Thread: UI thread; nothing is locked. Created by the platform adapter and published through
// GkThing::SetMessageQueue.
#include "gui_kit/core/GkMessage.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class GkThing;
struct GkTimer;

class GkMessageQueue {
public:
    // The timer records there are; one more armed timer is refused.
    static constexpr int kTimerPoolSize = 100;

    GkMessageQueue() = default;
    // Gives back the timer pool; armed timers end without firing.
    virtual ~GkMessageQueue();

    GkMessageQueue(const GkMessageQueue&) = delete;
    GkMessageQueue& operator=(const GkMessageQueue&) = delete;

    // Appends a copy of the message.
    virtual void Push(const GkMessage& message);
    // Takes the next message out. With none pending it fills in the terminate message (21) for
    // the presentation manager, without source: a kit without input has ended.
    virtual void Receive(GkMessage& message);
    // Overwrites the pending message of the same type, target and data word, else pushes. A
    // pointer move folds only into a move that no pointer press or release waits behind, so that
    // folding never moves a position across a press or a release.
    virtual void Fold(const GkMessage& message);
    // The fold's rule, one pending message at a time in queue order: the message may take the
    // pending one's place; the pending one ends what the message may fold into before it.
    static bool FoldsInto(const GkMessage& message, const GkMessage& pending);
    static bool EndsFold(const GkMessage& message, const GkMessage& pending);
    // Voids every pending message whose target is the thing.
    virtual void Purge(const GkThing* target);

    // Arms the owner's timer with this id (count and reset in ticks of the window timer; reset 0
    // or less: one shot; count 0 or less: it never fires), or re-arms the one it has. With all
    // records in use the timer is refused with an Error trace and nothing is armed.
    void SetTimer(GkThing* owner, std::uint16_t id, std::int32_t count, std::int32_t reset);
    // Removes the owner's first timer with this id; id 0 removes all its timers.
    void KillTimer(const GkThing* owner, std::uint16_t id);
    // One tick of the window timer: every timer counts down, and one that reaches 0 folds a
    // timer message (31, data word the id) for its owner into the queue, then ends (one shot)
    // or starts its period again.
    void TimerTick();

    // The messages pending in the in-process queue.
    std::size_t PendingCount() const { return m_pending.size(); }
    // The armed timers.
    int TimerCount() const;

private:
    // Takes a record from the pool, making the pool on first use; null when none is left.
    GkTimer* TakeRecord();
    void GiveBack(GkTimer* timer);

    std::deque<GkMessage> m_pending;
    // Armed timers, newest first.
    GkTimer* m_timers = nullptr;
    // Free records of the pool.
    GkTimer* m_free = nullptr;
    // The pool's one block, made on the first SetTimer.
    GkTimer* m_pool = nullptr;
};
