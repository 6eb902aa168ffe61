#pragma once
// The side that starts commands: it learns each outcome asynchronously, as an event on the
// framework thread it names, never from inside the command's own call chain. Executers,
// composites and commands with nested commands implement it. Thread: the outcome handlers run
// on getNotifyThread's thread; postSuccessful and postFailed are called from the thread that ends
// the command.
#include <memory>
#include <mutex>

class FwThread;

namespace CMDI {

class ICmdCB {
public:
    class CAsyncNotifier;

    ICmdCB();
    // Outcomes still queued for this callback are dropped. Delete a callback on its notify
    // thread, or while that thread handles nothing for it.
    virtual ~ICmdCB();

    ICmdCB(const ICmdCB&) = delete;
    ICmdCB& operator=(const ICmdCB&) = delete;

    // The framework thread on which outcomes arrive; null means the framework's main thread.
    virtual FwThread* getNotifyThread() = 0;
    virtual void onCmdFailed() = 0;
    virtual void onCmdSuccessful() = 0;

    // Queue the outcome on the notify thread and return at once. An outcome that the thread's
    // queue refuses is lost.
    void postSuccessful();
    void postFailed();

    // Drops the outcomes queued for this callback and not yet handled. A command that is
    // terminated calls it for itself when it is a callback too, so that the outcomes of its
    // nested commands, which it no longer waits for, reach none of its handlers (see ICmd).
    void cancelPendingOutcomes();

private:
    void post(bool successful);

    // Guards the notifier's creation and its thread binding against posts from two threads.
    std::mutex m_mutex;
    // Made on the first post, so that a callback can exist before the framework does.
    std::unique_ptr<CAsyncNotifier> m_notifier;
};

} // namespace CMDI
