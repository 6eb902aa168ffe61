#pragma once
// The message layer's tick source for the framework: every tick first advances the framework's
// timeouts and then counts the message timers down (CMsgTimerTable), so both kinds of timer run
// on one clock. Installed once, before FWK::init, through FwTickTimerFactoryHook:
//
//     MSGI::CMyTimerFactory::install();           // the machine: a tick thread at the highest
//     FWK::init(argc, argv, 10, 100, true);        // priority, every 10 ms
//
// A test (of the messaging or of any later component) hands it a tick source of its own instead,
// and then one manual tick steps both the framework's timeouts and the message timers:
//
//     static FwManualTickTimerFactory ticks;
//     MSGI::CMyTimerFactory::install(&ticks);
//     FWK::init(0, nullptr, 10, 100, true);
//     ...                                          // message timers count once the held
//     MSGI::IMsgChannel::releaseHeldMessages();    // messages are released
//     ticks.tick(100);                             // one second of machine time, at once
//
// The first factory installed wins until the framework ends: FWK::end gives it up, and stops
// every message timer, so that the next framework of the process installs its own. Only
// real-time ticking is offered: the machine does not run the framework in simulated time.
#include "framework/statecharts/FwTickTimer.h"

#include <cstdint>

namespace MSGI {

class CMyTimerFactory : public FwAbstractTickTimerFactory {
public:
    // Installs the process's factory over the operating system's tick. False when a factory is
    // installed already.
    static bool install();
    // Installs the process's factory over the given tick source, which must outlive the
    // framework. False when a factory is installed already (the source is then not used).
    static bool install(FwAbstractTickTimerFactory* source);

    // Over the given source; null means the operating system's tick.
    explicit CMyTimerFactory(FwAbstractTickTimerFactory* source = nullptr);

    // Sets the timer table's tick period and makes the tick: with the operating system's tick a
    // timer thread at the highest priority, otherwise the source's timer. Null when none can be
    // made.
    FwTickTimer* createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument) override;
    // Not offered: stops the program.
    FwTickTimer* createIdleTimer(FwTickCallback callback, void* argument) override;
    // Sleeps on the given source's time when it keeps one (a test's manual tick); false over the
    // operating system's tick, which keeps step with the wall clock.
    bool sleepOnTicks(std::uint32_t ms) override { return m_source != nullptr && m_source->sleepOnTicks(ms); }

private:
    static CMyTimerFactory& processFactory();
    // The tick function: the framework's callback, then the timer table's tick.
    static void onTick(void* factory);

    FwAbstractTickTimerFactory* m_source;
    FwTickCallback m_callback = nullptr;
    void* m_argument = nullptr;
};

} // namespace MSGI
