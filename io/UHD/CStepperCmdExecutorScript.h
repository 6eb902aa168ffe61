#pragma once
// The executor that runs the command script of a script command: prepare loads the script,
// execute starts it, and the script's outcome is the command's. A failed load fails the command
// in its prepare step, before anything runs.
// Thread: the axis handler's; the script runs on it too, and its outcome arrives there. Owned by
// the axis handler.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "io/UHD/IStepperCmdExecutor.h"

namespace UHD {

class CStepperCmdExecutorScript : public IStepperCmdExecutor, public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    CStepperCmdExecutorScript() = default;
    // Ends a loaded run that was never started.
    ~CStepperCmdExecutorScript() override;

    CStepperCmdExecutorScript(const CStepperCmdExecutorScript&) = delete;
    CStepperCmdExecutorScript& operator=(const CStepperCmdExecutorScript&) = delete;

    // Loads the script of a script command on the calling thread (a run loaded before and never
    // started is ended first); onPrepared when it loaded, onExecutionFailed when it did not or
    // the command is of another kind. The callback may be null.
    void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;
    // Starts the loaded run, which ends itself; without one the callback hears a failure.
    void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;

    // CCmdExecuter::ICmdExecuterCB: the run's outcome, told to the stored callback once.
    void onCmdExecuterFailed() override;
    void onCmdExecuterSuccessful() override;

private:
    void endLoadedRun();
    IStepperCmdExecutorCB* takeCallback();

    // Loaded and not started yet; null when none is.
    CMDI::CCmdExecuter* m_loaded = nullptr;
};

} // namespace UHD
