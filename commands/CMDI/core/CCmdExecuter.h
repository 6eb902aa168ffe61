#pragma once
// Owns one script run: loads the script (a file, an archive member "archive|member" or a text)
// into its root composite, binds it to a new session on the executer's thread, runs it, tells its
// owner the outcome and, when asked, ends itself. Loading, from the first command read to the last
// file pulled in at initialisation, runs under the run's load guard: over its bounds, or when the
// owner's abort request comes, the script does not load. Other threads reach a running script only
// through setSessionVariable and terminate, which post events. The PC monitor and the
// machine-state view read its state on their own threads: the script path under a lock of the
// executer's own, the running command from the session's copy (nothing is locked under either).
// States: running (takes the variable and terminate requests), then the executer is deleted by
// its thread.
// Thread: constructed, loaded and started on the caller's thread; everything else on the
// executer's thread. Deleted by its thread after terminate (never with delete).
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "commands/CMDI/core/ICmdCB.h"
#include "commands/CMDI/core/ICmdSessionCB.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwState.h"
#include "messaging/TCSI/IObservable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class FwThread;

namespace SERI {
class IInputStreamer;
}

namespace TCSI {
class CTraceObservable;
}

namespace CMDI {

class CCmdComposite;
class CCmdSession;
class CCmdExecuter_running;

// The executer's root: entering it enters running.
class CCmdExecuter_ROOT : public FWK::CRootState {};

class CCmdExecuter : public FwReactive, public ICmdCB, public TCSI::IObservable, public ICmdSessionCB {
public:
    // The owner's callback, called on the executer's thread.
    class ICmdExecuterCB {
    public:
        virtual ~ICmdExecuterCB() = default;
        virtual void onCmdExecuterFailed() = 0;
        virtual void onCmdExecuterSuccessful() = 0;
    };

    // Runs on the given framework thread, or, when null, on the framework thread of the calling
    // thread. None found, or the framework's main thread, is a programming error (assertion).
    explicit CCmdExecuter(FwThread* thread = nullptr);

    // Loads the script once. The path is "folder\file" (without a backslash the file is looked
    // for in "V:"); the file may be "archive|member". A script that cannot be read is traced as
    // an Error with the path and answered with false; the owner then terminates the executer.
    bool loadScriptFile(const std::string& path);
    // Loads the script from a text; the commands trace on "CMDI".
    bool loadScriptString(const std::string& text);
    // The request through which another thread stops the loading (borrowed, may be null); it
    // must outlive the load and execute calls.
    void setLoadAbortRequest(const CScriptLoadGuard::CAbortRequest* request) { m_loadGuard.setAbortRequest(request); }
    // Initialises the loaded script, which pulls in its files, starts it and answers the session
    // id. The callback (may be null) hears the outcome; with deleteWhenDone the executer ends
    // itself after the outcome. When the loading stops at a bound of the load guard or on the
    // abort request, the script does not start: the run ends as failed and the callback hears it
    // before execute returns.
    std::int32_t execute(ICmdExecuterCB* callback, bool deleteWhenDone);
    // Ends the executer from any thread: the callback hears nothing more; the executer's thread
    // stops the script and deletes the executer.
    void terminate();
    // From any thread: sets the script's variable of that name when it has one; otherwise the
    // name "$abort" ends the run as failed; any other name is ignored.
    void setSessionVariable(const std::string& name, double value);
    CCmdSession* getSession() const { return m_session.get(); }
    const std::string& getScriptPath() const { return m_scriptPath; }

    // Starts every "*.xml" member of the container whose name does not begin with "_", each in
    // an executer of its own on the calling thread that ends itself; a member that does not load
    // is traced and skipped. Without such a container nothing happens.
    static void runScriptsInDirectory(const std::string& containerName);

    // ICmdCB: the root's outcome, on the executer's thread.
    FwThread* getNotifyThread() override;
    void onCmdFailed() override;
    void onCmdSuccessful() override;
    // ICmdSessionCB: a command ends the run as failed.
    void onAbortSession() override;
    // IObservable: the OS thread id of the executer's thread, the script path and the running
    // command.
    void writeState(BTI::ITypedWriter& writer) override;

    // The handler of state running; 0 when the event is not its.
    std::int32_t onRunning(std::int32_t eventId);

protected:
    ~CCmdExecuter() override;

private:
    static FwThread* chooseThread(FwThread* thread);
    bool read(SERI::IInputStreamer& input);
    // Why the script does not load: an abort as a Warning, anything else as an Error.
    void traceNotLoaded();
    void finish(bool successful);
    void post(FwEvent* event);

    // Written by the loading thread, read there and, under m_scriptPathMutex, by writeState.
    std::string m_scriptPath;
    mutable std::mutex m_scriptPathMutex;
    bool m_deleteWhenDone = false;
    // The run has started and has not ended yet.
    bool m_running = false;
    std::unique_ptr<CCmdSession> m_session;
    std::unique_ptr<CCmdComposite> m_root;
    CScriptLoadGuard m_loadGuard;
    // The name of the observable, which keeps only a pointer to it: the path of the first script
    // file loaded.
    std::string m_observableName;
    std::unique_ptr<TCSI::CTraceObservable> m_observable;
    // Borrowed; null once terminate was called.
    std::atomic<ICmdExecuterCB*> m_callback{nullptr};
    CCmdExecuter_ROOT m_rootState;
    std::unique_ptr<CCmdExecuter_running> m_runningState;
};

} // namespace CMDI
