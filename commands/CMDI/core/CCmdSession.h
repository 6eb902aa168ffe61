#pragma once
// The shared context of one script run: the framework thread on which its commands work, the
// trace observable they write to, the commands that run at the moment and how many are active,
// and the contexts of the command families, the variables above all.
// Thread: the session's (other threads reach a running script only through its executer, which
// posts events), except getRunningCommandsText: the observers of the running scripts (the
// machine-state view on the UI thread, the PC monitor) read it on their own threads, so the
// session keeps the newest running command's text as a copy under a lock of its own, taken anew
// on the session's thread whenever the newest command changes (see NOTE 1 in the .cpp). Nothing
// else is locked under that lock. Owned by whoever runs the script.
#include "commands/CMDI/core/ICmdContext.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class FwThread;

namespace TCSI {
class CTraceObservable;
}

namespace CMDI {

class ICmd;
class ICmdSessionCB;

class CCmdSession {
public:
    class CVariableContext;

    // A null thread or the framework's main thread is a programming error (assertion): the
    // commands of a run need a working thread of their own. The callback (the session's owner,
    // borrowed) may be null.
    explicit CCmdSession(FwThread* thread, ICmdSessionCB* callback = nullptr);
    ~CCmdSession();

    CCmdSession(const CCmdSession&) = delete;
    CCmdSession& operator=(const CCmdSession&) = delete;

    // Unique in the process, counted from 1.
    std::int32_t getSessionId() const { return m_sessionId; }
    FwThread* getThread() const { return m_thread; }
    // The run's observable, borrowed; null: the commands trace on "CMDI".
    TCSI::CTraceObservable* getObservable() const { return m_observable; }
    void setObservable(TCSI::CTraceObservable* observable) { m_observable = observable; }

    // Takes the context over; a null context or one added before is a programming error
    // (assertion).
    void addContext(std::unique_ptr<ICmdContext> context);
    // The first context whose run-time type is exactly the type, or null.
    ICmdContext* findContext(const std::type_info& type) const;
    // The context of exactly the type T, or null.
    template <class T>
    T* findContext() const
    {
        return static_cast<T*>(findContext(typeid(T)));
    }
    // The context of exactly the type T; when the session has none yet, one is made with T's
    // default constructor and added. Command families keep their per-run state this way.
    template <class T>
    T& getContext()
    {
        if (T* found = findContext<T>()) {
            return *found;
        }
        auto made = std::make_unique<T>();
        T& context = *made;
        addContext(std::move(made));
        return context;
    }
    // The run's variables, a context of the session; when there are none yet they are made if
    // create is set, else null.
    CVariableContext* getVariableContext(bool create);

    // The commands started and not yet ended; a result below 0 becomes 0.
    void addActiveCount(std::int32_t delta);
    std::int32_t getActiveCount() const { return m_activeCount; }

    // The commands that run now, oldest first; a command is listed once. Each one's text is
    // written when it is added.
    void addRunningCommand(ICmd* command);
    void removeRunningCommand(ICmd* command);
    // Writes a running command's text again: its attributes changed (its variables were copied
    // in). Nothing when it is not listed.
    void updateRunningCommand(ICmd* command);
    const std::vector<ICmd*>& getRunningCommands() const { return m_running; }
    // From any thread: the newest running command as its trace line writes it (class name and
    // attributes, nested commands included), each "_" shown as a blank; "not running" when none
    // runs.
    std::string getRunningCommandsText() const;

    // Tell every context, in the order added, how the run ended.
    void notifyContextsFailed();
    void notifyContextsSuccessful();

    // Asks the session's owner to end the run as failed; nothing without a callback.
    void abort();

private:
    // The newest running command's text becomes the one the observers read.
    void publishNewestText();

    std::int32_t m_activeCount = 0;
    std::int32_t m_sessionId;
    FwThread* m_thread;
    TCSI::CTraceObservable* m_observable = nullptr;
    std::vector<std::unique_ptr<ICmdContext>> m_contexts;
    // Borrowed.
    std::vector<ICmd*> m_running;
    // The text of each running command, in the order of m_running.
    std::vector<std::string> m_runningTexts;
    ICmdSessionCB* m_callback;
    mutable std::mutex m_newestTextMutex;
    // Guarded by m_newestTextMutex.
    std::string m_newestText;
};

} // namespace CMDI
