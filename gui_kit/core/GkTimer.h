#pragma once
// One armed timer of the kit: the thing that owns it, its id, the ticks of the window timer left
// until it fires and the period it starts again with. The message queue keeps the armed timers in
// a list, newest first, and takes the records from a fixed pool of its own.
// Thread: UI thread. Owned by the message queue's pool; never made or deleted by a user.
#include <cstdint>

class GkThing;

struct GkTimer {
    // The next armed timer in the queue's list.
    GkTimer* next = nullptr;
    // The next free record while this one lies in the pool.
    GkTimer* freeLink = nullptr;
    GkThing* owner = nullptr;
    // Ticks left; the timer fires on the tick that brings it to 0.
    std::int32_t count = 0;
    // The period in ticks after a firing; 0 or less: one shot.
    std::int32_t reset = 0;
    std::uint16_t id = 0;
};
