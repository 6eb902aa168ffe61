#pragma once
// The exception manager's messenger: a statechart on the manager's thread that hands every
// reported exception to each registered observer, forwards errors onto the message bus, turns the
// heap notices into the low-memory and out-of-memory exceptions and drains the trace at most once
// every 500 ms. Thread: the manager's (its queue); posts and registration from any thread. Owned
// by the exception manager, which deletes it.
#include "framework/statecharts/FwGuardedObject.h"
#include "framework/statecharts/FwReactive.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace EXMI {
class IException;
class IExceptionHandler;
} // namespace EXMI

namespace EXM {

class CRegistrationServer : public FwReactive {
public:
    // The period in which further drain requests are dropped.
    static constexpr std::int32_t kDrainPauseMs = 500;

    // Built on the thread; started by the manager's initialise step.
    explicit CRegistrationServer(FwThread* thread);
    ~CRegistrationServer() override;

    // Each post of an event that the queue refuses is a fatal error.
    void propagate(EXMI::IException* exception);
    void drainTrace();
    void lowMemory(bool outOfMemory);
    void terminate();

    // The observer gets every exception propagated after this returns; twice keeps one entry.
    // Unregistering one that is not registered does nothing. Once unregister has returned the
    // server does not call the observer any more (see NOTE 1 in the .cpp). A null observer is a
    // fatal error.
    void registerHandler(EXMI::IExceptionHandler* handler);
    void unregisterHandler(EXMI::IExceptionHandler* handler);
    std::size_t getHandlerCount();

    void setBusForwarding(bool forwarding) { m_busForwarding = forwarding; }
    bool isBusForwarding() const { return m_busForwarding; }

    // An evEXMTerminate that no state takes (never started) still ends the server.
    void onEventNotConsumed(FwEvent* event) override;

private:
    class CStatechart;
    std::int32_t onWorking(std::int32_t eventId);
    std::int32_t onNoDrainTrace(std::int32_t eventId);
    std::int32_t onDrainingTrace(std::int32_t eventId);
    void enterDrainingTrace();
    void exitDrainingTrace();
    void propagateNow(EXMI::IException* exception);

    std::atomic<bool> m_busForwarding{false};
    FwGuardedObject m_handlersGuard;
    std::vector<EXMI::IExceptionHandler*> m_handlers;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace EXM
