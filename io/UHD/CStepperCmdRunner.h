#pragma once
// Runs the stepper commands of one axis one after another. It owns the current command and a
// first-in-first-out list of pending ones, and drives the current command through prepare,
// arming of its trigger, execute and done, each reported back asynchronously. A command handed
// over while another is current is merged into the pending command queued last when that one
// takes it, else queued; while the current command waits for its trigger it takes the pending
// commands from the front up to the first it does not accept and is prepared again. The commands
// so run in the order they were handed over: a merge only drops a target that the command right
// after it, of the same kind, would leave at once. Finished and failed commands are reported to
// the owner and deleted; aborted ones are deleted without a report. The axis position after each
// finished command is published as "<thread name>-Pos".
// Thread: a statechart on the framework thread given to the constructor, the axis handler's;
// executeCmd, abortAll, the getters and setCallback belong to that thread. The command callbacks
// may come from any thread: they only post.
#include "io/UHD/CStepperCmdReactive.h"

#include <cstdint>
#include <list>
#include <memory>

class FwThread;

namespace TCSI {
class CObservableLong;
}

namespace UHD {

class CStepperCmdRunner : public CStepperCmdReactive {
public:
    // What the runner reports to the axis handler that owns it. The command is alive during the
    // call and deleted right after it.
    class IStepperCmdRunnerCB {
    public:
        virtual ~IStepperCmdRunnerCB() = default;
        virtual void onStepperCmdDone(IStepperCmd* command) = 0;
        virtual void onStepperCmdFailed(IStepperCmd*) {}

    protected:
        IStepperCmdRunnerCB() = default;
        IStepperCmdRunnerCB(const IStepperCmdRunnerCB&) = default;
        IStepperCmdRunnerCB& operator=(const IStepperCmdRunnerCB&) = default;
    };

    // A null thread is a programming error. Starts in idle.
    explicit CStepperCmdRunner(FwThread* thread);
    // Deletes the current and every pending command.
    ~CStepperCmdRunner() override;

    void setCallback(IStepperCmdRunnerCB* callback) { m_ownerCB = callback; }
    // Takes ownership of the command (see the class comment).
    void executeCmd(IStepperCmd* command);
    // Deletes every pending command; the current one is released and deleted without a report
    // unless its motion runs, which then ends and is reported as done.
    void abortAll();
    // The pending commands plus the current one.
    int getCmdCount() const;
    bool isBusy() const { return m_current != nullptr; }
    // The published position: the target of the last finished command.
    std::int32_t getPosition() const;

    // State handlers; 0 when the event is not theirs.
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onPrepared(std::int32_t eventId);
    std::int32_t onPendingPrepares(std::int32_t eventId);
    std::int32_t onExecuting(std::int32_t eventId);
    std::int32_t onAbortPending(std::int32_t eventId);
    void enterPrepared();

private:
    using Leaf = FWK::CLeaf<CStepperCmdRunner>;
    using OrState = FWK::COrState<CStepperCmdRunner>;

    // Makes the command current and has it prepared.
    void startCmd(IStepperCmd* command);
    // Prepares the first pending command, when there is one.
    void startNextCmd();
    // The current command takes the pending commands from the front up to the first it does not
    // accept; true when it took one.
    bool mergePendingCmds();
    void doneAction();
    void failedAction();
    void abortAction();
    void deleteCurrent();

    IStepperCmd* m_current = nullptr;
    std::list<IStepperCmd*> m_pending;
    IStepperCmdRunnerCB* m_ownerCB = nullptr;
    std::unique_ptr<TCSI::CObservableLong> m_position;

    evStepperCmdAbort m_evAbort;
    evStepperCmdCheckPendingCmd m_evCheckPending;

    Leaf m_idle;
    OrState m_running;
    Leaf m_prepared;
    Leaf m_pendingPrepares;
    Leaf m_executing;
    Leaf m_abortPending;
};

} // namespace UHD
