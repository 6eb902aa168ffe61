#pragma once
// The base of every script command. A command is a serialisable object whose type name is its
// class name: serialize declares its attributes, a script reader fills them, and attributes that
// the script bound to session variables by an alias are filled from those variables just before
// the command runs. The caller binds it to a session (init), lets it get ready (prepare), starts
// it (execute) and learns the outcome later through its ICmdCB; the action itself (doExecute)
// runs as an event on the session's thread and ends, at once or later, with exactly one of
// notifySuccessful and notifyFailed. Every start and outcome is traced.
// Thread: init, prepare, execute and terminate on the caller's; the rest on the session's.
// Owned by whoever created it (a parent command, the executer, a test).
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/IStreamer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace TCSI {
class CTraceObservable;
}

namespace CMDI {

class CCmdSession;
class ICmdCB;

class ICmd : public SERI::IComplexType {
public:
    class CAsyncRunner;
    class CTracer;

    // Shared copies of simple attributes of this command (or of objects read inside it), bound
    // to the same members, each carrying the name of the variable that feeds it.
    using AliasList = SERI::IStreamer::AliasList;

    ~ICmd() override;

    ICmd(const ICmd&) = delete;
    ICmd& operator=(const ICmd&) = delete;

    // Reads the attributes and keeps, as the command's alias bindings, those that the streamer
    // collected meanwhile (nested objects' included). Refused by the load guard, it reads nothing.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // The command's class name, under which the command factory creates it.
    const char* getName() const override = 0;
    void serialize(SERI::ISerContext& context) override = 0;
    std::uint16_t getObjectId() const override { return m_id; }
    void setObjectId(std::uint16_t id) override { m_id = id; }

    // Binds the command to the session; a null session is a programming error (assertion). The
    // first call also makes the command's runner on the session's thread; a later one rebinds
    // the session only. Then onInit.
    void init(CCmdSession* session);
    // Lets the command get ready for a run: onPrepare.
    void prepare();
    // Starts the command: lists it as running in its session, traces "executing:" and queues its
    // action on the session's thread; doExecute never runs inside this call. The outcome reaches
    // callback on callback's notify thread. Without init first, or with a null callback, a
    // programming error (assertion).
    void execute(ICmdCB* callback);
    // Stops the command: an action still queued does not run, a pending time-out is cancelled,
    // then onTerminate. A command that was running reports its end to its callback as a failure,
    // so that a parent never waits for ever (see NOTE 1 in the .cpp); a command that is itself a
    // callback drops the outcomes of its nested commands that are still queued for it.
    void terminate();
    // Starts the command's time-out on its runner; onTimeout follows after ms unless the command
    // ends first. Before init, a programming error (assertion). A time that is not positive (a
    // script's value) is traced as an Error and fails the running command, and so does a time-out
    // that finds every message timer of the process running (scripts decide how many wait at
    // once). While a time-out runs a second one is not started.
    void startTimeout(std::int32_t ms);
    // Like startTimeout, but a time-out that runs (or was asked for and has not started yet) is
    // cancelled first, so that onTimeout follows ms from now.
    void restartTimeout(std::int32_t ms);
    // Between execute and the outcome or terminate.
    bool isRunning() const { return m_callback.load() != nullptr; }
    CCmdSession* getSession() const { return m_session; }

    // One trace line, "<class name>: <text>", on the session's observable, or on "CMDI" when the
    // command has no session or its session none, if that observable is enabled for the level.
    void trace(const std::string& text, std::int32_t level) const;

protected:
    ICmd();

    // Whether the trace lines of this command show its nested commands.
    virtual bool traceNestedCommands() const { return true; }
    // The command's action, on the session's thread.
    virtual void doExecute() = 0;
    // Nested commands get the calls passed on here: init with the own session, prepare,
    // terminate.
    virtual void onPrepare() {}
    virtual void onTerminate() {}
    virtual void onInit() {}
    // The time-out expired while the command runs.
    virtual void onTimeout() {}
    // Copies the bound variables into the bound attributes before doExecute; false, after an
    // Error trace of the reason, when one is missing or cannot be converted. A command that uses
    // its aliases otherwise answers true without copying.
    virtual bool resolveVariables();

    // End the running command: it leaves its session's running list, the active count drops,
    // a pending time-out is cancelled, the outcome is traced and its callback told,
    // asynchronously. Before init, a programming error (assertion). A second outcome for one run
    // finds no callback and tells nobody.
    void notifySuccessful();
    void notifyFailed();
    // The failure with a reason: the text traced at Error, then notifyFailed.
    void notifyFailed(const std::string& text);
    // For a command whose condition does not hold yet, by its "TimeoutMs": 0 fails the command now
    // (false); a positive time starts the time-out and a negative one waits without limit (true:
    // the command goes on waiting for its answer).
    bool waitForAnswer(std::int32_t timeoutMs);

    const AliasList& getAliases() const { return m_aliases; }

    // Counts the command about to be read with the load guard installed on the thread (if any);
    // false when the guard refuses it, and the streamer then fails so that the reading stops.
    // Every readFrom of a command begins with it.
    static bool admitRead(SERI::IInputStreamer& streamer);

private:
    // Where the command's lines go: its session's observable, or "CMDI" when there is none.
    TCSI::CTraceObservable& getTraceObservable() const;
    // Runs on the session's thread when the runner takes the execution request.
    void runAction();
    void finish(bool successful);

    AliasList m_aliases;
    std::uint16_t m_id = 0;
    std::unique_ptr<CAsyncRunner> m_runner;
    // Borrowed; null until init.
    CCmdSession* m_session = nullptr;
    // Borrowed; set exactly while the command runs. Read by the runner's thread while another
    // thread may terminate the command.
    std::atomic<ICmdCB*> m_callback{nullptr};
};

} // namespace CMDI
