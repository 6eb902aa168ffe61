#pragma once
// The statechart behind an exception handler: it takes each exception the registration server
// hands over onto the observer's thread and calls accept there, one exception at a time, in the
// order they came. Thread: the observer's (its queue), post from the registration server's.
// Created and ended by its CExceptionHandler; after evEXMITerminate it deletes itself.
#include "framework/statecharts/FwReactive.h"

#include <atomic>
#include <cstdint>
#include <memory>

class FwThread;

namespace EXMI {

class IException;
class IExceptionHandler;

class CHandlerAutomaton : public FwReactive {
public:
    CHandlerAutomaton(IExceptionHandler* handler, FwThread* thread);
    ~CHandlerAutomaton() override;

    // Queues the exception with a reference of its own; when the queue refuses it the observer
    // misses the exception, without any report.
    void post(IException* exception);
    // Asks the automaton to end; a refused event is a fatal error. Exceptions still queued are
    // dropped from then on: the handler may be gone before they come up (see NOTE 1 in the .cpp).
    // On the automaton's thread, or while it handles nothing.
    void terminate();

private:
    class CStatechart;
    std::int32_t onCatching(std::int32_t eventId);

    std::atomic<IExceptionHandler*> m_handler;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace EXMI
