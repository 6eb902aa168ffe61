#pragma once
// The process-wide table of running message timers: 60 slots counted down in ticks by the same
// tick that drives the framework's timeouts. Timers are started and stopped from any thread and
// counted on the tick thread, all under one mutex; the table counts only once the held messages
// have been released (the system is initialised). Made on first use, given up at exit.
// The tick source may sleep through ticks that expire no timer (it asks the table's horizon) and
// deliver them later in a burst: a timer started meanwhile counts those ticks in, and asks the
// source for the tick on which it expires.
#include "framework/statecharts/FwOsSync.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>
#include <memory>

class FwTickClock;

namespace MSGI {

class CMsgTimerTable {
public:
    using Receiver = CMsgTimer::CMsgTimerReceiver;

    static constexpr std::uint32_t kSlotCount = 60;
    // Slots that a timer asked for on an outside request (a script's time-out, a PC's write) never
    // takes: the machine's own parts start their timers without asking, and a run-mode change
    // starts some at once, so requests that held every slot would stop the program there.
    static constexpr std::uint32_t kReservedSlots = 16;
    static constexpr std::uint32_t kMaxTicks = 65535;
    static constexpr std::uint16_t kDefaultTickPeriodMs = 10;

    // Which longest time getLongestTimeMs answers.
    enum class Longest {
        // kMaxTicks whole ticks: a timer of that time runs exactly as long. For callers that count
        // the time they have waited, or that cut a longer time down to what a timer can run.
        wholeTicks,
        // The longest time that startTimer takes, kMaxTicks ticks and a remainder it drops. For
        // callers that refuse a time the table would stop the program for.
        taken,
    };

    static CMsgTimerTable& instance();

    CMsgTimerTable(const CMsgTimerTable&) = delete;
    CMsgTimerTable& operator=(const CMsgTimerTable&) = delete;

    // Builds the chain of free slots once; later calls change nothing. The start-up calls it
    // after the message classes are registered.
    void initFreeChain();

    // Takes a free slot for the receiver, with ms rounded down to whole ticks (at least one), and
    // returns its index. 65536 ticks or more, a null receiver or no free slot stop the program.
    std::int16_t startTimer(std::uint32_t ms, Receiver* receiver);
    // Gives the slot back; a slot that does not run is left alone (false).
    bool stopTimer(std::int16_t slot);
    // The first half of a tick, on the tick thread before the framework's own tick: counts every
    // running timer down and marks each that expires. Counts nothing before the held messages
    // are released. A timer started after it (by a thread that the framework's timeouts of the
    // same tick woke, say) counts from the next tick, as every timer started after a tick does.
    void countTick();
    // The second half, after the framework's tick: hands each marked timer that still runs the
    // shared timer message (Receiver::onTick), in the order of their starts.
    void deliverTick();

    // Stops every running timer and forgets the tick clock and period: the framework's end, once
    // its tick is gone (IMsgChannel::resetAtFrameworkEnd). A receiver that still holds a slot of
    // it finds the slot stopped.
    void reset();

    // Set by the tick-timer factory to the framework's tick; 0 is ignored.
    void setTickPeriod(std::uint32_t ms);
    // Set by the tick-timer factory to the clock of the operating system's tick, whose ticks the
    // table counts from then on; null for a source that owes no ticks.
    void setTickClock(std::shared_ptr<FwTickClock> clock);
    // The tick source's work horizon (argument: the table): ticks until the first running timer
    // expires; every tick before the held messages are released; FwTickTimer::kNoWork with no
    // timer running.
    static std::uint32_t onHorizon(void* table);
    std::uint16_t getTickPeriod() const { return m_tickPeriod; }
    // The longest time of one timer at the current tick period, in milliseconds.
    std::uint32_t getLongestTimeMs(Longest longest) const;
    std::uint32_t getActiveCount();
    std::uint32_t getFreeCount();

    // Re-entrant: a receiver holds it while it changes its own timer state around the table's
    // operations.
    FwOsMutex& getMutex() { return m_mutex; }

private:
    static constexpr std::uint8_t kNoSlot = 0xFF;

    struct Slot {
        Receiver* receiver = nullptr;
        std::uint16_t reload = 0;
        std::uint32_t counter = 0;   // may hold the ticks owed on top of the reload
        std::uint8_t next = kNoSlot; // the next free slot while this one is free
        bool expired = false;        // counted out by countTick, not delivered yet
    };

    CMsgTimerTable();
    ~CMsgTimerTable();

    bool m_initialised = false;
    FwOsMutex m_mutex;
    std::uint16_t m_tickPeriod = kDefaultTickPeriodMs;
    std::shared_ptr<FwTickClock> m_tickClock;
    std::uint64_t m_ticks = 0; // ticks delivered since the clock was set
    CMsgTimer* m_message = nullptr;
    std::uint8_t m_activeCount = 0;
    std::uint8_t m_active[kSlotCount] = {};
    std::uint8_t m_freeHead = 0;
    std::uint16_t m_freeCount = kSlotCount;
    Slot m_slots[kSlotCount];
};

} // namespace MSGI
