#pragma once
// The base of every script command. A command is a serialisable object whose type name is its
// class name: serialize declares its attributes, a script reader fills them. The caller binds it
// to a session (init), starts it (execute) and learns the outcome later through its ICmdCB; the
// action itself (doExecute) runs as an event on the session's thread and ends, at once or later,
// with exactly one of notifySuccessful and notifyFailed.
// Thread: init, prepare, execute and terminate on the caller's; the rest on the session's.
// Owned by whoever created it (a parent command, the executer, a test).
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace CMDI {

class CCmdSession;
class ICmdCB;

class ICmd : public SERI::IComplexType {
public:
    ~ICmd() override;

    ICmd(const ICmd&) = delete;
    ICmd& operator=(const ICmd&) = delete;

    // The command's class name, under which the command factory creates it.
    const char* getName() const override = 0;
    void serialize(SERI::ISerContext& context) override = 0;
    std::uint16_t getObjectId() const override { return m_id; }
    void setObjectId(std::uint16_t id) override { m_id = id; }

    // Binds the command to the session; a null session is a programming error (assertion). The
    // first call also binds the command's runner to the session's thread; a later one rebinds
    // the session only. Then onInit.
    void init(CCmdSession* session);
    // Lets the command get ready for a run: onPrepare.
    void prepare();
    // Starts the command: lists it as running in its session and queues its action on the
    // session's thread; doExecute never runs inside this call. The outcome reaches callback on
    // callback's notify thread. Without init first, or with a null callback, a programming error
    // (assertion).
    void execute(ICmdCB* callback);
    // Stops the command without an outcome: its callback hears nothing of this run, and an
    // action still queued does not run. Then onTerminate.
    void terminate();
    // Between execute and the outcome or terminate.
    bool isRunning() const { return m_callback != nullptr; }
    CCmdSession* getSession() const { return m_session; }

    // One trace line, "<class name>: <text>", on the session's observable, or on "CMDI" when the
    // command has no session or its session none, if that observable is enabled for the level.
    void trace(const std::string& text, std::int32_t level) const;

protected:
    ICmd();

    // The command's action, on the session's thread.
    virtual void doExecute() = 0;
    virtual void onInit() {}
    virtual void onPrepare() {}
    virtual void onTerminate() {}

    // End the running command: it leaves its session's running list and its callback is told,
    // asynchronously. Before init, a programming error (assertion). A second outcome for one run
    // finds no callback and tells nobody.
    void notifySuccessful();
    void notifyFailed();

private:
    class CAsyncRunner;

    void runAction();
    void finish(bool successful);

    std::uint16_t m_id = 0;
    std::unique_ptr<CAsyncRunner> m_runner;
    // Borrowed; null until init.
    CCmdSession* m_session = nullptr;
    // Borrowed; set exactly while the command runs.
    ICmdCB* m_callback = nullptr;
};

} // namespace CMDI
