#pragma once
// The shared context of one script run: the framework thread on which its commands work, the
// trace observable they write to, the commands that run at the moment and the run's variables.
// Thread: the session's thread; nothing is guarded. Owned by whoever runs the script.
#include <cstdint>
#include <memory>
#include <vector>

class FwThread;

namespace TCSI {
class CTraceObservable;
}

namespace CMDI {

class ICmd;

class CCmdSession {
public:
    class CVariableContext;

    // A null thread or the framework's main thread is a programming error (assertion): the
    // commands of a run need a working thread of their own.
    explicit CCmdSession(FwThread* thread);
    ~CCmdSession();

    CCmdSession(const CCmdSession&) = delete;
    CCmdSession& operator=(const CCmdSession&) = delete;

    // Unique in the process, counted from 1.
    std::int32_t getSessionId() const { return m_sessionId; }
    FwThread* getThread() const { return m_thread; }
    // The run's observable, borrowed; null: the commands trace on "CMDI".
    TCSI::CTraceObservable* getObservable() const { return m_observable; }
    void setObservable(TCSI::CTraceObservable* observable) { m_observable = observable; }

    // The run's variables; when there are none yet they are made if create is set, else null.
    CVariableContext* getVariableContext(bool create);

    // The commands started and not yet ended, oldest first; a command is listed once.
    void addRunningCommand(ICmd* command);
    void removeRunningCommand(ICmd* command);
    const std::vector<ICmd*>& getRunningCommands() const { return m_running; }

private:
    std::int32_t m_sessionId;
    FwThread* m_thread;
    TCSI::CTraceObservable* m_observable = nullptr;
    std::unique_ptr<CVariableContext> m_variables;
    std::vector<ICmd*> m_running;
};

} // namespace CMDI
