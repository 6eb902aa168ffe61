#pragma once
// Tick sources of the timer manager and the factory that makes them. A factory installed through
// FwTickTimerFactoryHook before the framework starts replaces the operating system's timers
// (the message layer installs one that also drives the message timers; tests install a manual one).
#include "framework/statecharts/FwMemoryManager.h"

#include <cstdint>
#include <memory>

using FwTickCallback = void (*)(void* argument);
// How many ticks after the last one delivered the next tick comes that has work for the client
// (1: the very next one); FwTickTimer::kNoWork when nothing is waiting.
using FwTickHorizon = std::uint32_t (*)(void* argument);

// Ticks are numbered from the start of their source: tick n falls due n periods after it. A
// source that sleeps through ticks without work (see FwTickTimer::setWorkHorizon) still delivers
// every one of them, late and in a burst, before the next tick that has work; its clients count
// the ticks that fell due but were not delivered yet (getDueTicks) into the time they read and
// set. A client may keep the clock after its timer is gone: it then only goes on counting.
class FwTickClock {
public:
    virtual ~FwTickClock() = default;
    // The ticks that have fallen due since the source started, delivered or not.
    virtual std::uint64_t getDueTicks() const = 0;
    // New work at the tick of that number, which the client's horizon shows from now on: a
    // source asleep past it wakes in time. Any thread.
    virtual void requestTick(std::uint64_t tick) = 0;
};

class FwTickTimer {
public:
    FW_USE_MEMORY_MANAGER
    static constexpr std::uint32_t kNoWork = 0xFFFFFFFFu;

    virtual ~FwTickTimer() = default;

    // Lets the source sleep through ticks that have no work: before each sleep it asks
    // horizon(argument) how far the next tick with work lies. Called on the source's thread; the
    // client must answer without waiting on anything that waits for the tick. Sources that
    // deliver every tick as it falls due ignore it.
    virtual void setWorkHorizon(FwTickHorizon horizon, void* argument)
    {
        static_cast<void>(horizon);
        static_cast<void>(argument);
    }
    // The source's tick count on its clock; null from a source that never owes a tick (it
    // delivers each as it falls due, or is driven by hand).
    virtual std::shared_ptr<FwTickClock> getTickClock() { return nullptr; }
};

class FwAbstractTickTimerFactory {
public:
    virtual ~FwAbstractTickTimerFactory() = default;
    // Calls callback(argument) every tickMs milliseconds. Null when no timer can be made.
    virtual FwTickTimer* createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument) = 0;
    // Calls callback(argument) whenever the processor is otherwise idle. Null when not offered.
    virtual FwTickTimer* createIdleTimer(FwTickCallback callback, void* argument) = 0;
    // Blocks the calling thread for ms milliseconds of this source's time and answers true; false
    // from a source that keeps step with the wall clock, whose callers sleep on the operating
    // system instead (FwOsServiceFactory::sleep).
    virtual bool sleepOnTicks(std::uint32_t ms)
    {
        static_cast<void>(ms);
        return false;
    }
};

class FwTickTimerFactoryHook {
public:
    // Installs the factory; the first installation wins. False when one is installed already.
    static bool install(FwAbstractTickTimerFactory* factory);
    // The installed factory, or null.
    static FwAbstractTickTimerFactory* get();
    // Gives the installed factory up, so that the next installation wins again; the framework's
    // end does so (FWK::end). The factory itself is not touched.
    static void uninstall();
};
