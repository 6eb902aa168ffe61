#pragma once
// A ready-made exception observer: it moves each exception from the registration server's thread
// onto the observer's own thread through a small statechart, where the operation for the
// exception's class runs, one exception at a time. The owner builds it on its thread, calls start
// and then setRegistered(true); before deleting it, setRegistered(false). Thread: the owner's
// (construction, start, registration, destruction); handle runs on the registration server's.
#include "messaging/EXMI/IExceptionHandler.h"

class FwThread;

namespace EXMI {

class CHandlerAutomaton;

class CExceptionHandler : public IExceptionHandler {
public:
    // The automaton calls this object's operations on the thread, which must not be the
    // framework's main thread (fatal error).
    explicit CExceptionHandler(FwThread* thread);
    // The automaton calls the other handler's operations instead.
    CExceptionHandler(IExceptionHandler* handler, FwThread* thread);
    // Unregisters a handler that is still registered (with a Warning on "EXMI") and ends the
    // automaton, which deletes itself on its thread.
    ~CExceptionHandler() override;

    CExceptionHandler(const CExceptionHandler&) = delete;
    CExceptionHandler& operator=(const CExceptionHandler&) = delete;

    // Starts the automaton; true when it runs.
    bool start();
    // Registers at the exception manager (or unregisters); nothing without a manager.
    void setRegistered(bool registered);
    // Queues the exception for the observer's thread; a handler not started is a fatal error.
    void handle(IException* exception) override;

    bool isRegistered() const { return m_registered; }
    bool isStarted() const { return m_started; }

private:
    bool m_registered = false;
    bool m_started = false;
    CHandlerAutomaton* m_automaton = nullptr;
};

} // namespace EXMI
