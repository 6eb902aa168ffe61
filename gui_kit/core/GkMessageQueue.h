#pragma once
// The kit's view of the UI thread's queue of kit messages, and the owner of the kit's timers.
// The UI thread's queue derives from it; the in-process queue and the timer list of the kit's
// own message loop fill in these operations when that loop is built.
// Thread: UI thread. Created by the platform adapter and published through
// GkThing::SetMessageQueue.
#include <cstdint>

class GkThing;
struct GkMessage;

class GkMessageQueue {
public:
    GkMessageQueue() = default;
    virtual ~GkMessageQueue() = default;

    GkMessageQueue(const GkMessageQueue&) = delete;
    GkMessageQueue& operator=(const GkMessageQueue&) = delete;

    // Appends a copy of the message.
    virtual void Push(const GkMessage& message) = 0;
    // Takes the next message out, waiting for one.
    virtual void Receive(GkMessage& message) = 0;
    // Overwrites a queued message of the same type, target and data word, else pushes.
    virtual void Fold(const GkMessage& message) = 0;
    // Voids every queued message whose target is the thing.
    virtual void Purge(const GkThing* target) = 0;
    // Arms the owner's timer with this id (count and reset in ticks of the window timer; reset 0
    // or less: one shot), or re-arms the one it has.
    virtual void SetTimer(GkThing* owner, std::uint16_t id, std::int32_t count, std::int32_t reset) = 0;
    // Removes the owner's timer with this id; id 0 removes all its timers.
    virtual void KillTimer(const GkThing* owner, std::uint16_t id) = 0;
};
