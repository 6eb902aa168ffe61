#pragma once
// Tick sources of the timer manager and the factory that makes them. A factory installed through
// FwTickTimerFactoryHook before the framework starts replaces the operating system's timers
// (the message layer installs one that also drives the message timers; tests install a manual one).
#include "framework/statecharts/FwMemoryManager.h"

#include <cstdint>

using FwTickCallback = void (*)(void* argument);

class FwTickTimer {
public:
    FW_USE_MEMORY_MANAGER
    virtual ~FwTickTimer() = default;
};

class FwAbstractTickTimerFactory {
public:
    virtual ~FwAbstractTickTimerFactory() = default;
    // Calls callback(argument) every tickMs milliseconds. Null when no timer can be made.
    virtual FwTickTimer* createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument) = 0;
    // Calls callback(argument) whenever the processor is otherwise idle. Null when not offered.
    virtual FwTickTimer* createIdleTimer(FwTickCallback callback, void* argument) = 0;
};

class FwTickTimerFactoryHook {
public:
    // Installs the factory; the first installation wins. False when one is installed already.
    static bool install(FwAbstractTickTimerFactory* factory);
    // The installed factory, or null.
    static FwAbstractTickTimerFactory* get();
};
